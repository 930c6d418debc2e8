/*
 * Keeps the steps in one queue split at fApplied: those before the split can be undone, those from
 * it on redone. Undo and Redo move the split and hand out the step they passed. The serial of the
 * last applied step names the current state, or fBase when none is applied.
 */
#include "tag_page/TagHistory.h"

#include <utility>

TagHistory::TagHistory()
{
}

void TagHistory::Add(TagEdit&& edit)
{
	// Must come first: fApplied is set to the full size below, which would count undone steps as
	// applied.
	_DropRedo();
	edit.serial = fNextSerial++;
	fSteps.push_back(std::move(edit));
	fApplied = fSteps.size();
	// Counted afresh: applying a swap step changes what it holds.
	fBytes = 0;
	for (const TagEdit& step : fSteps)
		fBytes += step.Bytes();
	while (fSteps.size() > 1 && (fSteps.size() > kMaxSteps || fBytes > kMaxBytes))
		_DropOldest();
}

TagEdit* TagHistory::Undo()
{
	if (!CanUndo())
		return nullptr;
	return &fSteps[--fApplied];
}

TagEdit* TagHistory::Redo()
{
	if (!CanRedo())
		return nullptr;
	return &fSteps[fApplied++];
}

void TagHistory::Clear()
{
	fSteps.clear();
	fApplied = 0;
	fBytes = 0;
	fBase = fNextSerial++;
	fSaved = fBase;
}

uint32 TagHistory::_State() const
{
	return fApplied > 0 ? fSteps[fApplied - 1].serial : fBase;
}

void TagHistory::_DropRedo()
{
	while (fSteps.size() > fApplied)
		fSteps.pop_back();
}

void TagHistory::_DropOldest()
{
	fBytes -= fSteps.front().Bytes();
	// Undoing every step left now ends in the state after the dropped one. Dropping serial 2 makes
	// fBase 2, so a save made there still matches.
	fBase = fSteps.front().serial;
	fSteps.pop_front();
	if (fApplied > 0)
		fApplied--;
}
