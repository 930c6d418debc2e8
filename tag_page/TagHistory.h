// The tag page's undo and redo: the steps made, in order, and how far they are applied.
//
// Bounded: at most kMaxSteps steps and kMaxBytes of their own (TagEdit::Bytes); past either,
// the oldest steps are forgotten. The newest step is always kept, however large.
//
// Every state the steps lead to has a number; the one saved is remembered, so the document
// knows whether it stands as it was saved, also after undoing back to it.
#ifndef QUORIN_TAG_HISTORY_H
#define QUORIN_TAG_HISTORY_H

#include "tag_page/TagEdit.h"

#include <deque>

class TagHistory {
public:
	static const size_t kMaxSteps = 1000;
	static const size_t kMaxBytes = 4 * 1024 * 1024;

	TagHistory();

	// A step made: the steps undone before it are gone.
	void Add(TagEdit&& edit);
	bool CanUndo() const { return fApplied > 0; }
	bool CanRedo() const { return fApplied < fSteps.size(); }
	// The step to take back, or to make again; null when there is none. The history counts
	// it as done at once: the caller applies it.
	TagEdit* Undo();
	TagEdit* Redo();

	// No steps; the state now is the one saved.
	void Clear();
	void MarkSaved() { fSaved = _State(); }
	// No state of the history is the one saved (the document was changed outside it).
	void ForgetSaved() { fSaved = kNoState; }
	bool AtSaved() const { return fSaved == _State(); }

	size_t CountSteps() const { return fSteps.size(); }
	// As counted when the last step was added.
	size_t Bytes() const { return fBytes; }

private:
	static const uint32 kNoState = 0;

	uint32 _State() const;
	void _DropRedo();
	void _DropOldest();

	std::deque<TagEdit> fSteps;
	size_t fApplied = 0;
	size_t fBytes = 0;
	uint32 fNextSerial = 2;
	// The state before the oldest step kept.
	uint32 fBase = 1;
	uint32 fSaved = 1;
};

#endif
