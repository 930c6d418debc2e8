// Path normalisation.
#include "text/TextUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(ProcessPath, Table)
{
	struct Case {
		const char* src;
		const char* expected;
	};
	const Case cases[] = {
		{"/boot/home/../x", "/boot/x"},
		{"/a/b/c/../../d", "/a/d"},
		{"/a/./../b", "/b"},
		{"/a/../b", "/b"},
		{"a/b/../c", "a/c"},
		{"ab/../c", "c"},
		{"./x", "x"},
		{"x/./y", "x/y"},
		{"/a/./././b", "/a/b"},
		{"/a/b/../", "/a/"},
		{"/a/b/./", "/a/b/"},
		{"/a/b/..", "/a/b/.."},
		{"a/b/../../..", ".."},
		{"/a//b", "/a//b"},
		{"/a//../b", "/a/b"},
		{"", ""},
		{"/", "/"},
		{".", "."},
		{"..", ".."},
		{"/\xc3\xa9t\xc3\xa9/../b\xff", "/b\xff"},
		// Steps count only as whole segments.
		{"/a/b./c", "/a/b./c"},
		{"/a/b../c", "/a/b../c"},
		{"/a/.../b", "/a/.../b"},
		{"a./b", "a./b"},
		// Going above the root stays at the root.
		{"/../x", "/x"},
		{"/../../x", "/x"},
		{"/a/../../x", "/x"},
		{"/./../x", "/x"},
		// Going above the start of a relative path keeps the step.
		{"../x", "../x"},
		{"../../x", "../../x"},
		{"./../x", "../x"},
		{"a/../../x", "../x"},
		{"../a/../../x", "../../x"},
		{"../", "../"},
	};
	for (const Case& c : cases) {
		// Exactly as large as promised, so that an overrun shows under the sanitizers.
		std::unique_ptr<char[]> dst(new char[strlen(c.src) + 1]);
		EXPECT_EQ(ProcessPath(dst.get(), c.src), dst.get()) << c.src;
		EXPECT_STREQ(dst.get(), c.expected) << c.src;
	}
}

TEST(ProcessPath, NullArgumentsWriteNothing)
{
	char dst[8] = "keep";
	EXPECT_EQ(ProcessPath(dst, nullptr), nullptr);
	EXPECT_STREQ(dst, "keep");
	EXPECT_EQ(ProcessPath(nullptr, "/a"), nullptr);
}

} // namespace
