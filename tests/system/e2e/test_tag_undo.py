#!/usr/bin/python3
"""Undo and redo on the Tag Editor through real keys: Ctrl+Z after a Remove brings the tag
back in the list, with its attributes; Ctrl+Shift+Z and Ctrl+Y make the removal again. A text
field with typing of its own to take back takes Ctrl+Z first."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from test_tag_page import TagPageCase, center, nodes, text_of  # noqa: E402


class TagUndo(TagPageCase):
    def click_item(self, index, name):
        node = self.lists()[index]
        for i in range(node.childCount):
            if node.getChildAtIndex(i).name == name:
                self.session.click(*center(node.getChildAtIndex(i)))
                return
        self.fail("no item %r" % name)

    def focus_field(self, field):
        import pyatspi
        if not field.getState().contains(pyatspi.STATE_FOCUSED):
            self.session.click(*center(field))
            harness.wait_until(lambda: field.getState().contains(pyatspi.STATE_FOCUSED),
                               what="the focus in the field")

    def enter(self, field, text):
        self.focus_field(field)
        self.session.type_text(text)
        self.session.key("Return")

    def tag_remove_button(self):
        for node in nodes(self.page, "push button"):
            if node.name == "Remove" and node.description == "Remove the selected tag":
                return node
        self.fail("no Remove button for tags")

    def test_undo_after_remove(self):
        tag_field, attribute_field = self.entry_fields()
        for name in ("html", "body", "table"):
            self.enter(tag_field, name)
        self.wait_items(0, ["html", "body", "table"])
        self.click_item(0, "body")
        for name in ("class", "style"):
            self.enter(attribute_field, name)
        self.wait_items(1, ["class", "style"])

        self.session.click(*center(self.tag_remove_button()))
        self.wait_items(0, ["html", "table"])

        self.session.key("ctrl+z")
        self.wait_items(0, ["html", "body", "table"])
        # The tag brought back is the one shown, with its attributes.
        self.wait_items(1, ["class", "style"])
        self.session.screenshot("tag_undo_after_remove")

        self.session.key("ctrl+shift+z")
        self.wait_items(0, ["html", "table"])
        self.session.key("ctrl+z")
        self.wait_items(0, ["html", "body", "table"])
        self.session.key("ctrl+y")
        self.wait_items(0, ["html", "table"])
        self.session.key("ctrl+z")
        self.wait_items(0, ["html", "body", "table"])

        # Typing not yet entered is the field's to take back; then the keys reach the page.
        self.focus_field(tag_field)
        self.session.type_text("head")
        harness.wait_until(lambda: text_of(tag_field) == "head", what="the typed text")
        self.session.key("ctrl+z")
        harness.wait_until(lambda: text_of(tag_field) == "", what="the typing undone")
        self.assertEqual(self.shown_items(0), ["html", "body", "table"])
        # The step before the removal: the attribute added last.
        self.session.key("ctrl+z")
        self.wait_items(1, ["class"])
        self.assertEqual(self.shown_items(0), ["html", "body", "table"])


if __name__ == "__main__":
    harness.main_guard(unittest.main)
