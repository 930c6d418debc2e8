#!/usr/bin/python3
"""The keyboard focus on the Tag Editor when a click on a list hides the field that had it:
the focus goes to the clicked list, and the next keys neither land in another field nor
replace its text."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from test_tag_page import TagPageCase, center, extents, nodes, showing, text_of  # noqa: E402

NAME = "HTML 4.01 Transitional"


def focused(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_FOCUSED)


class TagFocus(TagPageCase):
    # -- what the user sees -------------------------------------------------------------------

    def item(self, index, name):
        found = self.lists()[index]
        for i in range(found.childCount):
            if found.getChildAtIndex(i).name == name:
                return found.getChildAtIndex(i)
        self.fail("no item %r in list %d" % (name, index))

    def name_field(self):
        return harness.find_accessible(self.page, "text", "Name (label):")

    # -- what the user does -------------------------------------------------------------------

    def click(self, node):
        # A synchronous move to where the pointer already is would wait for a motion that
        # never comes.
        x, y = center(node)
        pointer = self.session.x.screen().root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (x, y):
            self.session.xdotool("mousemove", "--sync", x, y)
        self.session.xdotool("click", 1)

    def focus_field(self, field):
        if not focused(field):
            self.click(field)
            harness.wait_until(lambda: focused(field), what="the focus in the field")

    def enter(self, field, text):
        self.focus_field(field)
        self.session.type_text(text)
        self.session.key("Return")

    def choose_enumerated(self):
        menus = sorted([node for node in nodes(self.page, "combo box") if showing(node)],
                       key=lambda node: extents(node)[0])
        self.click(menus[1])
        # The popup opens on the marked item, "Plain text"; the next one is "Enumerated".
        harness.wait_until(lambda: len(self.session.find_windows()) > 1, what="the popup")
        self.session.key("Down")
        self.session.key("Return")
        harness.wait_until(lambda: len(self.lists()) == 3, what="the value list")

    def check_keys_go_to(self, list_index, key, then):
        """Types a letter that no item starts with, then `key`, which the list must act on
        (`then` tells when it did). The language name keeps its text."""
        target = self.lists()[list_index]
        self.session.type_text("x")
        self.session.key(key)
        try:
            harness.wait_until(lambda: then() or text_of(self.name_field()) != NAME,
                               what="the keys to take effect")
        finally:
            self.session.screenshot("tag_focus_%d" % list_index)
        self.assertEqual(text_of(self.name_field()), NAME)
        self.assertTrue(focused(target), "the focus in list %d" % list_index)
        self.assertTrue(all("x" not in text_of(field) for field in self.entry_fields()))

    # -- the test -------------------------------------------------------------------------------

    def test_clicked_list_takes_the_focus_of_the_hidden_fields(self):
        self.session.wait_focus(self.window)
        name = self.name_field()
        self.focus_field(name)
        self.session.key("ctrl+a")
        self.session.type_text(NAME)
        harness.wait_until(lambda: text_of(name) == NAME, what="the language name")

        tag_field, attribute_field = self.entry_fields()
        self.enter(tag_field, "a")
        self.enter(tag_field, "b")
        self.wait_items(0, ["a", "b"])
        self.click(self.item(0, "a"))
        self.enter(attribute_field, "target")
        self.enter(attribute_field, "href")
        self.wait_items(1, ["target", "href"])
        self.click(self.item(1, "target"))
        self.choose_enumerated()
        value_field = self.entry_fields()[2]
        self.enter(value_field, "_blank")
        self.wait_items(2, ["_blank"])
        self.assertTrue(focused(value_field))

        # The plain-text attribute hides the value group and the value field with it.
        self.click(self.item(1, "href"))
        harness.wait_until(lambda: len(self.lists()) == 2, what="the value group hidden")
        # Up selects target again, which shows its values.
        self.check_keys_go_to(1, "Up", lambda: self.shown_items(2) == ["_blank"])

        # A tag without attributes hides the value group and disables the attribute type.
        self.focus_field(self.entry_fields()[2])
        self.click(self.item(0, "b"))
        harness.wait_until(lambda: len(self.lists()) == 2 and self.shown_items(1) == [],
                           what="tag b shown")
        self.check_keys_go_to(0, "Up", lambda: self.shown_items(1) == ["target", "href"]
                              and self.shown_items(2) == ["_blank"])


if __name__ == "__main__":
    harness.main_guard(unittest.main)
