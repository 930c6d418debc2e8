// Prints the widths of a label in the plain and the bold font, for tests that start it under
// another font configuration.
#include <app/Application.h>
#include <interface/Font.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	const char* text = argc > 1 ? argv[1] : "Language Editor";
	BApplication application("application/x-vnd.Quorin-FontProbe");
	std::printf("%.4f %.4f\n", be_plain_font->StringWidth(text), be_bold_font->StringWidth(text));
	return 0;
}
