/*
 * Checks which class names an archived object leaves in its message and how validate_instantiation
 * matches them, with Sample as a class whose name joins whatever its base wrote.
 */
#include <support/Archivable.h>

#include <app/Message.h>

#include <gtest/gtest.h>

namespace {

// A class that archives the way platform classes do: the base first, then its own name.
class Sample : public BArchivable {
public:
	status_t Archive(BMessage* into, bool deep) const override
	{
		status_t status = BArchivable::Archive(into, deep);
		if (status == B_OK)
			status = into->AddString("class", "Sample");
		return status;
	}
};

TEST(Archivable, BaseArchiveAddsNothing)
{
	BArchivable base;
	BMessage archive('arch');
	EXPECT_EQ(base.Archive(&archive), B_OK);
	// The plain base writes no class name, so Instantiate below has nothing to build from and
	// returns null.
	EXPECT_TRUE(archive.IsEmpty());
	EXPECT_EQ(base.Archive(nullptr), B_BAD_VALUE);
	EXPECT_EQ(BArchivable::Instantiate(&archive), nullptr);
}

TEST(Archivable, ValidateInstantiationLooksAtEveryClassName)
{
	Sample sample;
	BMessage archive;
	ASSERT_EQ(sample.Archive(&archive, true), B_OK);
	// The field now holds Sample, then Derived, and a match on either value is enough.
	archive.AddString("class", "Derived");
	EXPECT_TRUE(validate_instantiation(&archive, "Sample"));
	EXPECT_TRUE(validate_instantiation(&archive, "Derived"));
	EXPECT_FALSE(validate_instantiation(&archive, "sample"));
	EXPECT_FALSE(validate_instantiation(&archive, nullptr));
	EXPECT_FALSE(validate_instantiation(nullptr, "Sample"));

	BMessage wrongType;
	wrongType.AddInt32("class", 1);
	EXPECT_FALSE(validate_instantiation(&wrongType, "Sample"));
}

} // namespace
