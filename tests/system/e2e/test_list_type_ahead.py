#!/usr/bin/python3
"""Type-ahead in the Tag Editor's tag list of an opened file, with real keys: letters typed in
the focused list select the tag they start, and the page shows its attributes and values."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import tag_files  # noqa: E402
from test_documents import Editor, descendants  # noqa: E402

PLAIN, ENUMERATED = 0, 1

# (name, kind, pair tag, [(attribute, kind, [values])])
TAGS = [
    ("abbr", 0, True, [("title", PLAIN, [])]),
    ("Body", 1, True, [("onload", PLAIN, []), ("bgcolor", PLAIN, [])]),
    ("br", 0, False, [("clear", ENUMERATED, ["left", "all", "right", "none"])]),
    ("button", 0, True, [("type", ENUMERATED, ["submit", "reset", "button"]),
                         ("name", PLAIN, [])]),
    ("caption", 1, True, [("align", ENUMERATED, ["top", "bottom"])]),
    ("col", 2, False, [("span", PLAIN, [])]),
]


class ListTypeAhead(harness.SessionTestCase):
    def setUp(self):
        self.editor = Editor(self.session)
        self.editor.show_tag_page()
        tag_files.write_tag_file(self.editor.home("typed.Tag"), TAGS)
        self.editor.open_file("typed.Tag")
        self.lists = [node for node in descendants(self.editor.page, "list")
                      if node.parent.getRoleName() != "combo box"]
        self.assertEqual(len(self.lists), 3)
        self.expect_shown("abbr")

    def names(self, index, selected=False):
        import pyatspi
        node = self.lists[index]
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            return None
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        return [child.name for child in children
                if not selected or child.getState().contains(pyatspi.STATE_SELECTED)]

    def shown(self):
        """The selected tag, the attribute list and the value list (None when hidden)."""
        return self.names(0, selected=True), self.names(1), self.names(2)

    def expect_shown(self, tag):
        _, _, _, attributes = next(entry for entry in TAGS if entry[0] == tag)
        first = attributes[0]
        expected = ([tag], [attribute[0] for attribute in attributes],
                    first[2] if first[1] == ENUMERATED else None)
        try:
            harness.wait_until(lambda: self.shown() == expected, what="the page to show %s" % tag)
        except TimeoutError:
            self.session.screenshot("type-ahead-%s" % tag)
            self.fail("the page shows %r, not %r" % (self.shown(), expected))

    def focus_tag_list(self):
        """From the tag name field, Shift+Tab back into the list: a click on the list leaves
        the focus where it was."""
        group = harness.find_accessible(self.editor.page, role_name="panel", name="Elements")
        field = descendants(group, "text")[0]
        self.editor.focus()
        self.editor.click(field)
        harness.wait_until(lambda: harness.focused(field), what="the focus in the tag field")
        for _ in range(40):
            self.session.key("shift+Tab")
            try:
                harness.wait_until(lambda: harness.focused(self.lists[0]), timeout=0.5)
                return
            except TimeoutError:
                continue
        self.fail("Shift+Tab never reached the tag list")

    def test_typed_letters_select_tags_and_the_page_follows(self):
        self.focus_tag_list()
        # One letter again steps on through the tags it starts, ignoring case.
        self.session.type_text("bb")
        self.expect_shown("br")
        # An arrow key still moves, and ends what was typed.
        self.session.key("Up")
        self.expect_shown("Body")
        # Typed at a slow user's pace, keys 0.6 s apart still build on: b finds br after
        # Body, bu then button.
        self.session.xdotool("type", "--delay", 600, "bu")
        self.expect_shown("button")
        # Nothing starts with bux: the selection stays, and Down goes on from button.
        self.session.type_text("x")
        self.session.key("Down")
        self.expect_shown("caption")
        self.session.screenshot("type-ahead")


if __name__ == "__main__":
    harness.main_guard(unittest.main)
