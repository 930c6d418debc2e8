// Path normalisation.
#include "text/TextUtils.h"

#include <cstring>

char* ProcessPath(char* dst, const char* src)
{
	if (dst == nullptr || src == nullptr)
		return nullptr;

	size_t s = 0;
	size_t d = 0;
	// Length of the leading "../" steps kept in a relative result: they have nothing to go
	// up to and must not be taken for a segment that a later "../" removes.
	size_t kept = 0;
	while (src[s] != '\0') {
		// Only whole steps: a name such as "b." is not a step.
		if (s == 0 || src[s - 1] == '/') {
			if (strcmpa("../", src + s)) {
				if (d > kept && !(d == 1 && dst[0] == '/')) {
					// dst ends with a slash here; go back to the one before it.
					size_t slash = d - 1;
					while (slash > 0 && dst[slash - 1] != '/')
						slash--;
					d = slash;
				} else if (d == kept) {
					memcpy(dst + d, "../", 3);
					d += 3;
					kept = d;
				}
				// At the root there is nothing above: the step is dropped.
				s += 3;
				continue;
			}
			if (strcmpa("./", src + s)) {
				s += 2;
				continue;
			}
		}
		dst[d++] = src[s++];
	}
	dst[d] = '\0';
	return dst;
}
