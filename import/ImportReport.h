// What an import left out, one line each, so that nothing is dropped without a word.
#ifndef QUORIN_IMPORT_REPORT_H
#define QUORIN_IMPORT_REPORT_H

#include <cstdint>
#include <string>
#include <vector>

class ImportReport {
public:
	void Add(std::string line);
	bool IsEmpty() const { return fLines.empty(); }
	const std::vector<std::string>& Lines() const { return fLines; }
	// The lines joined by newlines, at most maxLines of them and a count of the rest.
	std::string Text(size_t maxLines = SIZE_MAX) const;
	// The same, each line without the names it lists ("tag svg: 34 of 98 attributes left
	// out"), for an alert that must fit on a screen.
	std::string Summary(size_t maxLines) const;

private:
	std::vector<std::string> fLines;
};

#endif
