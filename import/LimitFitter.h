// Fits a definition into the data file's limits (64 attributes a tag, 64 values an
// attribute): what does not fit is removed and named in the report, never dropped silently.
#ifndef QUORIN_LIMIT_FITTER_H
#define QUORIN_LIMIT_FITTER_H

#include "import/ImportReport.h"
#include "import/TagDefinition.h"

class LimitFitter {
public:
	static void Fit(TagDefinition* definition, ImportReport* report);
};

#endif
