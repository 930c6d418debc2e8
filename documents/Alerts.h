// The editor's error alerts: a modal alert titled "Alert" with one "OK" button, returning when
// the user has dismissed it. Nothing is logged.
//
// error and alert are the same function under two names, as are errorINT and alertint; the
// data files, the file object and the document commands use error, the text conversions alert.
#ifndef QUORIN_ALERTS_H
#define QUORIN_ALERTS_H

#include <support/SupportDefs.h>

// The title of every alert of the editor.
constexpr const char* kAlertTitle = "Alert";

// Texts of the document commands and the files they open and save, shown on both pages.
constexpr const char* kSaveChangesQuestion = "Do you want to save your changes?";
constexpr const char* kCouldNotOpenText = "Could not open the file.";
// Followed by two line breaks and why.
constexpr const char* kCouldNotImportText = "Could not import the file.";
// Followed by a blank and why.
constexpr const char* kCouldNotSaveText = "Could not save the file.";
constexpr const char* kChangedByAnotherProgramText
	= "The file was changed by another program since it was opened. Overwrite it?";
constexpr const char* kNotFlushedText
	= "The file was saved, but it may not be on the disk yet: its folder could not be flushed.";
constexpr const char* kTooManyFilesText
	= "Error: You have exceeded the maximum number of open files that BeOS allows for a program.";
// A printf format of the largest size in MiB.
constexpr const char* kTooLargeFormat
	= "The file is too large to be a data file: it holds more than %d MiB.";
// A data file whose content record is missing or damaged, of either page.
constexpr const char* kDamagedDataFileText = "The data file is damaged. It cannot be open.";

// Longest text of an alert; a longer join is cut there.
constexpr int32 kAlertTextLength = 2047;

// Shows the non-null pieces joined in order, nothing between them.
void error(const char* s1, const char* s2 = nullptr, const char* s3 = nullptr,
	const char* s4 = nullptr);
// Shows the decimal form of `value`.
void errorINT(int32 value);
void alert(const char* s1, const char* s2 = nullptr, const char* s3 = nullptr,
	const char* s4 = nullptr);
void alertint(int32 value);

#endif
