#include "interface/text/TextUndo.h"

void TextUndo::Clear()
{
	fUndo.clear();
	fRedo.clear();
	fJoinable = false;
	fOpen = false;
	fRecorded = false;
	fSavedDepth = -1;
}

void TextUndo::MarkSaved()
{
	fSavedDepth = static_cast<int64>(fUndo.size());
	// Typing after the save must not grow the step the saved text ends with.
	fJoinable = false;
}

bool TextUndo::IsAtSaved() const
{
	return fSavedDepth == static_cast<int64>(fUndo.size());
}

void TextUndo::Begin(int32 anchor, int32 caret, undo_kind kind)
{
	fOpen = true;
	fRecorded = false;
	if (kind != UNDO_OTHER && fJoinable && !fUndo.empty() && fUndo.back().kind == kind
		&& anchor == caret
		&& fUndo.back().caretAfter == caret && fUndo.back().anchorAfter == caret) {
		return;
	}
	UndoStep step;
	step.anchorBefore = anchor;
	step.caretBefore = caret;
	step.kind = kind;
	fUndo.push_back(std::move(step));
}

void TextUndo::Record(TextEdit edit)
{
	if (!fOpen || fUndo.empty())
		return;
	if (!fRecorded) {
		fRecorded = true;
		if (!fRedo.empty()) {
			// The redo steps go; so does the saved state when it was one of them.
			if (fSavedDepth > static_cast<int64>(fUndo.size()) - 1)
				fSavedDepth = -1;
			fRedo.clear();
		}
	}
	std::vector<TextEdit>& edits = fUndo.back().edits;
	// Typing runs together into one edit, and so do deletions on either side of the caret,
	// so that undoing them is one change.
	if (!edits.empty() && edits.back().insert == edit.insert && !edit.runs
		&& !edits.back().runs) {
		TextEdit& last = edits.back();
		int32 size = static_cast<int32>(last.bytes.size());
		if (edit.insert && edit.offset == last.offset + size) {
			last.bytes += edit.bytes;
			return;
		}
		if (!edit.insert && edit.offset == last.offset) {
			last.bytes += edit.bytes;
			return;
		}
		if (!edit.insert && edit.offset + static_cast<int32>(edit.bytes.size()) == last.offset) {
			last.bytes.insert(0, edit.bytes);
			last.offset = edit.offset;
			return;
		}
	}
	edits.push_back(std::move(edit));
}

void TextUndo::End(int32 anchor, int32 caret)
{
	if (!fOpen || fUndo.empty())
		return;
	fOpen = false;
	UndoStep& step = fUndo.back();
	if (step.edits.empty()) {
		fUndo.pop_back();
		return;
	}
	step.anchorAfter = anchor;
	step.caretAfter = caret;
	fJoinable = step.kind != UNDO_OTHER;
}

UndoStep TextUndo::TakeUndo()
{
	UndoStep step = std::move(fUndo.back());
	fUndo.pop_back();
	fJoinable = false;
	return step;
}

UndoStep TextUndo::TakeRedo()
{
	UndoStep step = std::move(fRedo.back());
	fRedo.pop_back();
	fJoinable = false;
	return step;
}
