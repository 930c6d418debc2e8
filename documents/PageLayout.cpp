/*
 * Builds controls at fixed coordinates and attaches them to the view the caller passes. A button
 * only carries a command message; the work is left to the target.
 */
#include "documents/PageLayout.h"

#include "documents/DocumentMessages.h"

#include <app/Message.h>
#include <interface/Button.h>
#include <interface/TextView.h>
#include <interface/View.h>

#include <string>

void add_document_buttons(BView* background, BHandler* target, const char* documentName)
{
	const std::string name = documentName;
	struct ButtonRow {
		BRect frame;
		const char* label;
		std::string description;
		uint32 command;
	};
	const ButtonRow buttons[] = {
		{BRect(508, 425, 603, 445), "New", "Start a new " + name, kMsgNewFile},
		{BRect(608, 425, 703, 445), "Open", "Open a " + name, kMsgOpenFile},
		{BRect(508, 455, 603, 475), "Save", "Save the " + name, kMsgSaveFile},
		{BRect(608, 455, 703, 475), "Save as", "Save the " + name + " under another name",
			kMsgSaveFileAs},
	};
	for (const ButtonRow& row : buttons) {
		BButton* button = new BButton(row.frame, nullptr, row.label, new BMessage(row.command));
		// Set before AddChild, since a control that joins a window without a target takes that
		// window as its target.
		button->SetTarget(target);
		button->SetAccessibleDescription(row.description.c_str());
		background->AddChild(button);
	}
}

BTextView* add_help_text(BView* box, const char* text)
{
	// The text rectangle uses the view's own coordinates, so it starts at 0 and spans the frame:
	// 193 - 15 = 178 wide, 395 - 230 = 165 high.
	BTextView* help = new BTextView(BRect(15, 230, 193, 395), nullptr, BRect(0, 0, 178, 165),
		B_FOLLOW_ALL, B_WILL_DRAW);
	help->SetWordWrap(true);
	help->SetStylable(true);
	help->MakeSelectable(false);
	help->MakeEditable(false);
	help->SetViewColor(kPanelColor);
	help->SetLowColor(kPanelColor);
	box->AddChild(help);
	help->SetText(text);
	return help;
}
