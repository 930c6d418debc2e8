// What the user can undo in a text view: steps of edits with the selection around them.
// Typing runs together into one step while the caret stays where the last key left it, and so
// do deletions one character at a time; anything else is a step of its own.
#ifndef PLATFORM_TEXT_UNDO_H
#define PLATFORM_TEXT_UNDO_H

#include "interface/text/TextStore.h"

#include <support/SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

struct TextEdit {
	bool insert;
	int32 offset;
	std::string bytes;
	// The style of deleted bytes, to give them back.
	std::shared_ptr<RunArrayHolder> runs;
};

enum undo_kind {
	UNDO_OTHER,
	UNDO_TYPING,
	UNDO_DELETING,
};

struct UndoStep {
	std::vector<TextEdit> edits;
	int32 anchorBefore = 0;
	int32 caretBefore = 0;
	int32 anchorAfter = 0;
	int32 caretAfter = 0;
	undo_kind kind = UNDO_OTHER;
};

class TextUndo {
public:
	void Clear();
	// Opens a step, or goes on with the last one for more of the same kind at its end.
	void Begin(int32 anchor, int32 caret, undo_kind kind);
	void Record(TextEdit edit);
	void End(int32 anchor, int32 caret);
	// Typing that follows starts a step of its own.
	void Break() { fJoinable = false; }

	bool CanUndo() const { return !fUndo.empty(); }
	bool CanRedo() const { return !fRedo.empty(); }
	// The saved state is a depth of the undo steps; a new step taken while it was among the
	// redo steps, or a Clear, loses it for good.
	void MarkSaved();
	bool IsAtSaved() const;
	UndoStep TakeUndo();
	UndoStep TakeRedo();
	// A step that was undone or redone, for the other direction.
	void PushUndone(UndoStep step) { fRedo.push_back(std::move(step)); }
	void PushRedone(UndoStep step) { fUndo.push_back(std::move(step)); }

private:
	std::vector<UndoStep> fUndo;
	std::vector<UndoStep> fRedo;
	bool fJoinable = false;
	bool fOpen = false;
	// Whether the open step got an edit yet: only then does it drop the redo steps.
	bool fRecorded = false;
	// How many undo steps the saved text had, or -1 when no undo or redo leads back to it.
	int64 fSavedDepth = -1;
};

#endif
