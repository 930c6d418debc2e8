#!/usr/bin/python3
"""The Tag Editor page as a user and as assistive technology see it: its look, its
accessibility tree, adding tags, attributes and values by typing, and reordering by a real
mouse drag."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

# The tag page's fields without a label on the screen, by the names a screen reader hears.
ENTRY_FIELDS = ("Tag name", "Attribute name", "Value")


HELP_TEXT = ("Case sensitive - e. g. XHTML is, while HTML is not\n\n<!DOCTYPE> section - used "
             "to identify a document written in this language. Make sure to set the values "
             "exactly as they are in the document's <!DOCTYPE> tag.")


extents = harness.extents


def center(node):
    x, y, width, height = extents(node)
    return x + width // 2, y + height // 2


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def showing(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SHOWING)


def nodes(root, role_name=None):
    return [node for _, node in harness.accessible_walk(root)
            if role_name is None or node.getRoleName() == role_name]


class TagPageCase(harness.EditorTestCase):
    """A started editor's Tag Editor page, and its fields and lists as they show."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        harness.wait_until(lambda: harness.find_accessible(cls.app, name="Elements"),
                           what="the Elements box")
        # Walks start at the page, which holds everything the tests look at.
        cls.page = harness.find_accessible(cls.app, name="Quorin Tag Editor")

    def entry_fields(self):
        """The entry fields that show, left to right: tag, attribute, value."""
        fields = [node for node in nodes(self.page, "text")
                  if node.name in ENTRY_FIELDS and showing(node) and text_of(node) is not None]
        return sorted(fields, key=lambda node: extents(node)[0])

    def lists(self):
        """The lists that show, left to right."""
        found = [node for node in nodes(self.page, "list") if showing(node)]
        return sorted(found, key=lambda node: extents(node)[0])

    def shown_items(self, index):
        """The names in the index-th list that shows, or None when fewer show."""
        found = self.lists()
        if len(found) <= index:
            return None
        return [found[index].getChildAtIndex(i).name for i in range(found[index].childCount)]

    def wait_items(self, index, expected):
        harness.wait_until(lambda: self.shown_items(index) == expected,
                           what="list %d to read %r (it reads %r)"
                           % (index, expected, self.shown_items(index)))


class TagPage(TagPageCase):
    # -- helpers ----------------------------------------------------------------------------

    def items(self, list_node):
        return [list_node.getChildAtIndex(i).name for i in range(list_node.childCount)]

    def item(self, list_node, name):
        for i in range(list_node.childCount):
            child = list_node.getChildAtIndex(i)
            if child.name == name:
                return child
        self.fail("no item %r in %r" % (name, self.items(list_node)))

    def type_fields(self):
        """The two type menu fields; each is named by the item it shows, or by its label
        while none is marked."""
        return [node for node in nodes(self.page, "combo box") if showing(node)]

    def type_into(self, field, text):
        # A field keeps the focus after Enter; clicking it again at the pointer's own place
        # would leave xdotool waiting for a motion that never comes.
        import pyatspi
        if not field.getState().contains(pyatspi.STATE_FOCUSED):
            self.session.click(*center(field))
            harness.wait_until(lambda: field.getState().contains(pyatspi.STATE_FOCUSED),
                               what="the focus in the field")
        self.session.type_text(text)
        self.session.key("Return")

    def wait_items(self, index, expected):
        harness.wait_until(lambda: len(self.lists()) > index
                           and self.items(self.lists()[index]) == expected,
                           what="list %d to read %r" % (index, expected))

    # -- the test ---------------------------------------------------------------------------

    def test_page(self):
        self.check_initial_tree()
        self.add_and_reorder()

    def check_initial_tree(self):
        names = {(node.getRoleName(), node.name) for node in nodes(self.page)}
        for box in ("Elements", "Attributes", "Values", "Language",
                    "<!DOCTYPE ...> identification"):
            self.assertTrue(any(name == box for _, name in names), box)
        for label in ("Change", "Clone", "Remove", "New", "Open", "Save", "Save as"):
            self.assertIn(("push button", label), names)
        self.assertIn(("check box", "Case sensitive language"), names)

        fields = {node.name: text_of(node) for node in nodes(self.page, "text") if node.name}
        self.assertEqual(fields.get("Name (label):"), "HTML 4.0 Transitional")
        self.assertEqual(fields.get("Name:"), "HTML")
        self.assertEqual(fields.get("Version:"), "4.0")
        self.assertEqual(fields.get("DTD:"), "Transitional")
        self.assertEqual(fields.get("Data File version:"), "1.00")

        texts = [text_of(node) for node in nodes(self.page) if text_of(node)]
        self.assertIn(HELP_TEXT, texts)

        # The value group and the pair tag box start hidden; the lists are empty.
        showing_names = {node.name for node in nodes(self.page) if showing(node)}
        self.assertNotIn("Pair tag", showing_names)
        self.assertEqual(len(self.lists()), 2)
        self.assertEqual(len(self.entry_fields()), 2)
        self.assertEqual([field.name for field in self.type_fields()], ["Type:", "Type:"])

    def add_and_reorder(self):
        tag_field, attribute_field = self.entry_fields()
        self.type_into(tag_field, "table")
        self.wait_items(0, ["table"])
        self.type_into(tag_field, "body")
        self.wait_items(0, ["table", "body"])
        harness.wait_until(lambda: harness.find_accessible(self.page, "check box", "Pair tag")
                           and showing(harness.find_accessible(self.page, "check box",
                                                               "Pair tag")),
                           what="the pair tag box")

        self.session.click(*center(self.item(self.lists()[0], "table")))
        for name in ("border", "align", "width"):
            self.type_into(attribute_field, name)
        self.wait_items(1, ["border", "align", "width"])

        # Enumerated through the attribute type menu, as a user picks it.
        self.session.click(*center(self.item(self.lists()[1], "align")))
        type_fields = sorted(self.type_fields(), key=lambda node: extents(node)[0])
        self.assertEqual(len(type_fields), 2)
        x, y, width, height = extents(type_fields[1])
        self.session.click(x + width // 2, y + height // 2)
        # The popup opens on the marked item, "Plain text"; the next one is "Enumerated".
        harness.wait_until(lambda: len(self.session.find_windows()) > 1, what="the popup")
        self.session.key("Down")
        self.session.key("Return")
        harness.wait_until(lambda: len(self.lists()) == 3, what="the value list")

        value_field = harness.wait_until(lambda: len(self.entry_fields()) == 3
                                         and self.entry_fields()[2], what="the value field")
        for text in ("left", "center", "right"):
            self.type_into(value_field, text)
        self.wait_items(2, ["left", "center", "right"])

        # The menu fields show the marked kinds.
        values = [field.name for field in sorted(self.type_fields(),
                                                 key=lambda node: extents(node)[0])]
        self.assertEqual(values, ["Inline", "Enumerated"])

        # Real drags: "right" onto "left", then "width" onto "border". Pressing on "width"
        # selects it, and it is plain text, so the values go out of sight until "align" is
        # selected again.
        self.drag_item(2, "right", "left")
        self.wait_items(2, ["right", "left", "center"])
        self.drag_item(1, "width", "border")
        self.wait_items(1, ["width", "border", "align"])
        self.session.click(*center(self.item(self.lists()[1], "align")))
        self.wait_items(2, ["right", "left", "center"])

        path = self.session.screenshot("tag_page")
        self.assertTrue(os.path.getsize(path) > 0)

    def drag_item(self, list_index, name, onto):
        source = self.item(self.lists()[list_index], name)
        target = self.item(self.lists()[list_index], onto)
        start = center(source)
        x, y, _, height = extents(target)
        self.session.drag(start, (x + 20, y + height // 3))


if __name__ == "__main__":
    harness.main_guard(unittest.main)
