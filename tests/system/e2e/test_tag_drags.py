#!/usr/bin/python3
"""Reordering the Tag Editor's lists with real mouse drags, in a file of thirty tags: after
every drag the dragged item is the highlighted one, the other lists and both type fields show
its data, and the next command acts on it. The file is saved at the end and read back with
quorin-datafile."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import tag_files  # noqa: E402
from test_documents import ENTRY_FIELDS, QUESTION, Editor, descendants, dump  # noqa: E402

extents = harness.extents

TAG_KINDS = ["Inline", "Block", "Table"]
ATTRIBUTE_KINDS = ["Plain text", "Enumerated", "Boolean", "Color"]
PLAIN, ENUMERATED, BOOLEAN, COLOR = range(4)

# Where a drag ends besides on a named item.
FIRST, LAST, BELOW = "the first item", "the last item", "below the last item"


def document():
    """t1 to t30, of every kind, some pair tags; t1 holds the attributes that are dragged."""
    tags = [["t1", 2, True, [["abbr", PLAIN, []], ["axis", PLAIN, []],
                             ["colspan", ENUMERATED, ["c1", "c2", "c3", "c4"]],
                             ["rowspan", ENUMERATED, ["r1", "r2"]],
                             ["nowrap", BOOLEAN, []], ["width", COLOR, []]]]]
    for i in range(2, 31):
        tags.append(["t%d" % i, i % 3, i % 2 == 0,
                     [["a%d" % i, ENUMERATED, ["v%d" % i, "w%d" % i]], ["b%d" % i, i % 4, []]]])
    return tags


def reordered(names, dragged, onto):
    """The order after `dragged` is dropped on `onto`: just before it, or last below the
    last item."""
    rest = [name for name in names if name != dragged]
    if onto == BELOW:
        return rest + [dragged]
    if onto == dragged:
        return list(names)
    return rest[:rest.index(onto)] + [dragged] + rest[rest.index(onto):]


class TagDrags(harness.SessionTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.started = False

    def setUp(self):
        """Each test has a program of its own with the file of thirty tags open."""
        app = self.session.app
        if type(self).started and app.poll() is None:
            app.terminate()
            app.wait(timeout=10 * harness.SLOWDOWN)
            self.session.start()
        type(self).started = True
        self.editor = Editor(self.session)
        self.editor.show_tag_page()
        tags = document()
        tag_files.write_tag_file(self.editor.home("thirty.Tag"), tags)
        self.editor.open_file("thirty.Tag")
        self.find_controls()
        self.tags = {tag[0]: tag for tag in tags}
        self.order = [tag[0] for tag in tags]
        self.expect_shown("t1")

    # -- what the page shows ----------------------------------------------------------------

    def find_controls(self):
        """The page's lists, type fields and pair tag box, looked up once: a walk of the page
        costs a call to the program for every node."""
        page = self.editor.page
        # In the page's order: tags, attributes, values; the type fields' menus are lists too.
        self.list_nodes = [node for node in descendants(page, "list")
                           if node.parent.getRoleName() != "combo box"]
        self.assertEqual(len(self.list_nodes), 3)
        self.type_nodes = sorted(descendants(page, "combo box"),
                                 key=lambda node: extents(node)[0])
        self.pair_node = harness.find_accessible(page, "check box", "Pair tag")

    def lists(self):
        """The lists that show: tags, attributes and (for an enumerated attribute) values."""
        import pyatspi
        return [node for node in self.list_nodes
                if node.getState().contains(pyatspi.STATE_SHOWING)]

    @staticmethod
    def children(node):
        return [node.getChildAtIndex(i) for i in range(node.childCount)]

    def names(self, index):
        lists = self.lists()
        return [child.name for child in self.children(lists[index])] if len(lists) > index else []

    def highlighted(self, index):
        import pyatspi
        lists = self.lists()
        if len(lists) <= index:
            return []
        return [child.name for child in self.children(lists[index])
                if child.getState().contains(pyatspi.STATE_SELECTED)]

    def item(self, index, name):
        for child in self.children(self.lists()[index]):
            if child.name == name:
                return child
        self.fail("no %r in list %d: %r" % (name, index, self.names(index)))

    def type_fields(self):
        """What the tag and attribute type fields show."""
        return [node.name for node in self.type_nodes]

    def pair_tag(self):
        import pyatspi
        return self.pair_node.getState().contains(pyatspi.STATE_CHECKED)

    def mismatch(self, tag_name):
        """What the page shows that is not the highlighted tag `tag_name` and its highlighted
        attribute and value, in the document as the test holds it; None when all agrees."""
        tags = self.highlighted(0)
        if tags != [tag_name]:
            return "highlighted tags %r, not [%r]" % (tags, tag_name)
        _, kind, pair, attributes = self.tags[tag_name]
        shown = self.names(1)
        if shown != [attribute[0] for attribute in attributes]:
            return "the attribute list shows %r for %s" % (shown, tag_name)
        marked = self.type_fields()
        if marked[0] != TAG_KINDS[kind] or self.pair_tag() != pair:
            return "%s is %s (pair %s); the page shows %s (pair %s)" % (
                tag_name, TAG_KINDS[kind], pair, marked[0], self.pair_tag())
        chosen = self.highlighted(1)
        if len(chosen) != 1:
            return "highlighted attributes %r" % chosen
        name, attribute_kind, values = next(a for a in attributes if a[0] == chosen[0])
        if marked[1] != ATTRIBUTE_KINDS[attribute_kind]:
            return "%s is %s; the type field shows %s" % (
                name, ATTRIBUTE_KINDS[attribute_kind], marked[1])
        lists = len(self.lists())
        if attribute_kind != ENUMERATED:
            return None if lists == 2 else "a value list for %s" % name
        if self.names(2) != values:
            return "the value list shows %r for %s" % (self.names(2), name)
        if len(self.highlighted(2)) != min(len(values), 1):
            return "highlighted values %r" % self.highlighted(2)
        return None

    def expect_shown(self, tag_name, attribute=None, value=None):
        """Waits until the page shows `tag_name` highlighted with its data, and the given
        attribute and value highlighted."""
        def agrees():
            problem = self.mismatch(tag_name)
            if problem is None and attribute is not None and self.highlighted(1) != [attribute]:
                problem = "highlighted attributes %r, not [%r]" % (self.highlighted(1), attribute)
            if problem is None and value is not None and self.highlighted(2) != [value]:
                problem = "highlighted values %r, not [%r]" % (self.highlighted(2), value)
            self.problem = problem
            return problem is None
        self.problem = None
        try:
            harness.wait_until(agrees, what="the page to show %s" % tag_name)
        except TimeoutError:
            self.session.screenshot("tag-drags-failed")
            self.fail(self.problem)

    # -- what the user does -------------------------------------------------------------------

    def entry_field(self, index):
        import pyatspi
        fields = [node for node in descendants(self.editor.page, "text")
                  if node.name in ENTRY_FIELDS
                  and node.getState().contains(pyatspi.STATE_SHOWING)]
        return sorted(fields, key=lambda node: extents(node)[0])[index]

    def enter(self, index, text, button_box=None):
        """Types `text` into entry field `index` and commits it with Enter, or with the Change
        button of `button_box`."""
        self.editor.type_into(self.entry_field(index), text, replace=True)
        if button_box is None:
            self.session.key("Return")
            return
        group = harness.find_accessible(self.editor.page, role_name="panel", name=button_box)
        self.editor.click(harness.find_accessible(group, role_name="push button",
                                                  name="Change"))

    def in_sight(self, index, name):
        x, y, width, height = extents(self.lists()[index])
        _, top, _, item_height = extents(self.item(index, name))
        return top >= y and top + item_height <= y + height

    def scroll_to(self, index, name):
        """Turns the wheel over list `index` until `name` is in sight."""
        if self.in_sight(index, name):
            return
        x, y, width, height = extents(self.lists()[index])
        _, top, _, _ = extents(self.item(index, name))
        # A synchronous move to where the pointer already is would wait for a motion that
        # never comes.
        pointer = self.session.x.screen().root.query_pointer()
        if (pointer.root_x, pointer.root_y) != (x + width // 2, y + height // 2):
            self.session.xdotool("mousemove", "--sync", x + width // 2, y + height // 2)

        def wheel():
            if self.in_sight(index, name):
                return True
            self.session.xdotool("click", 4 if top < y else 5)
            return False
        harness.wait_until(wheel, what="%r in sight" % name)

    def drag(self, index, name, onto):
        """Drags item `name` of list `index` onto another item, onto the first or last item
        (holding the pointer at the list's edge while it scrolls there), or below the last."""
        start = self.item(index, name)
        x, y, width, height = extents(start)
        begin = (x + width // 2, y + height // 2)
        left, top, list_width, list_height = extents(self.lists()[index])
        names = self.names(index)
        held = None
        if onto in (FIRST, LAST):
            onto = names[0] if onto == FIRST else names[-1]
        if onto != BELOW and not self.in_sight(index, onto):
            # At its edge the list scrolls while the pointer is in its margin of 16 pixels,
            # and it counts the pointer as staying where it was in the content, so the
            # scrolling soon carries it out: each move brings it back, for some 14 pixels
            # more. Once the target shows at the edge, it is under the pointer.
            end = (left + 20, top + 2 if onto == names[0] else top + list_height - 2)
            moves = []

            def scrolled():
                if self.in_sight(index, onto):
                    return True
                before = extents(self.item(index, onto))[1]
                moves.append(None)
                self.session.xdotool("mousemove", "--sync", end[0] + len(moves) % 2, end[1])
                harness.wait_until(lambda: self.in_sight(index, onto)
                                   or abs(extents(self.item(index, onto))[1] - before) >= 8,
                                   what="the list scrolling")
                return False
            held = lambda: harness.wait_until(scrolled, what="the list scrolled to %r" % onto)
        elif onto == BELOW:
            _, last_top, _, last_height = extents(self.item(index, names[-1]))
            end = (left + 20, last_top + last_height + 20)
            self.assertLess(end[1], top + list_height, "no room below the last item")
        else:
            tx, ty, _, theight = extents(self.item(index, onto))
            end = (tx + 20, ty + theight // 3)
        self.session.drag(begin, end, held=held)

    # -- the test -----------------------------------------------------------------------------

    def test_a_tag_drag_is_a_change_to_save(self):
        # The order of the tags is the document's.
        self.drag(0, "t3", "t6")
        self.expect_shown("t3")
        self.editor.press("New")
        self.editor.answer(QUESTION, "Cancel")
        self.expect_shown("t3")
        self.assertEqual(self.names(0)[:6], ["t1", "t2", "t4", "t5", "t3", "t6"])

    def test_b_every_drag_leaves_the_dragged_item_highlighted_shown_and_edited(self):
        editor = self.editor
        order = self.order
        added = 0
        # (what, list: 0 tags, 1 attributes, 2 values; the dragged item; where it goes)
        cases = [
            ("down", 0, "t3", "t6"),
            ("in place", 0, "t4", "t4"),
            ("up", 0, "t29", "t28"),
            ("to the top", 0, "t28", FIRST),
            ("onto the last item", 0, "t5", LAST),
            ("down", 1, "rowspan", "width"),
            ("up", 1, "width", "axis"),
            ("in place", 1, "colspan", "colspan"),
            ("to the top", 1, "nowrap", FIRST),
            ("to the end", 1, "abbr", BELOW),
            ("onto the last item", 1, "axis", LAST),
            ("down", 2, "c1", "c3"),
            ("up", 2, "c4", "c1"),
            ("in place", 2, "c2", "c2"),
            ("to the top", 2, "c3", FIRST),
            ("to the end", 2, "c2", BELOW),
            ("onto the last item", 2, "c4", LAST),
        ]
        # A full list of thirty tags has no room below its last item: "to the end" is tried
        # on the shorter lists only.
        for what, index, name, onto in cases:
            with self.subTest(what, list=index, dragged=name):
                t1 = self.tags["t1"]
                if index > 0 and self.highlighted(0) != ["t1"]:
                    self.scroll_to(0, "t1")
                    editor.click(self.item(0, "t1"))
                    self.expect_shown("t1")
                if index == 2 and self.highlighted(1) != ["colspan"]:
                    editor.click(self.item(1, "colspan"))
                    self.expect_shown("t1", "colspan")
                if onto not in (FIRST, LAST, BELOW):
                    self.scroll_to(index, onto)
                self.scroll_to(index, name)

                names = self.names(index)
                target = {FIRST: names[0], LAST: names[-1]}.get(onto, onto)
                self.drag(index, name, onto)
                if index == 0:
                    order[:] = reordered(order, name, target)
                    harness.wait_until(lambda: self.names(0) == order,
                                       what="the tags in order %r" % order)
                    self.expect_shown(name)
                elif index == 1:
                    t1[3][:] = [next(a for a in t1[3] if a[0] == n)
                                for n in reordered(names, name, target)]
                    self.expect_shown("t1", name)
                else:
                    colspan = next(a for a in t1[3] if a[0] == "colspan")
                    colspan[2][:] = reordered(names, name, target)
                    self.expect_shown("t1", "colspan", name)

                # The next command acts on what is highlighted.
                if index == 0:
                    added += 1
                    new = "n%d" % added
                    self.enter(1, new)
                    self.tags[name][3].append([new, PLAIN, []])
                    self.expect_shown(name, new)
                elif index == 1:
                    for text, before in (("renamed", name), (name, "renamed")):
                        self.enter(1, text, "Attributes")
                        entry = next(a for a in t1[3] if a[0] == before)
                        entry[0] = text
                        self.expect_shown("t1", text)
                else:
                    colspan = next(a for a in t1[3] if a[0] == "colspan")
                    for text, before in (("changed", name), (name, "changed")):
                        self.enter(2, text, "Values")
                        colspan[2][colspan[2].index(before)] = text
                        self.expect_shown("t1", "colspan", text)
        self.session.screenshot("tag-drags")

        editor.press("Save")
        # Some "b" attributes are enumerated without values: the save warns first.
        editor.answer_warning("Save anyway")
        path = editor.home("thirty.Tag")

        def saved():
            tags_record = dump(path)["tags"]
            return [name for name in tags_record] == order and tags_record
        saved_tags = harness.wait_until(saved, what="the file saved in the new order")
        for name in order:
            _, kind, pair, attributes = self.tags[name]
            record = saved_tags[name][0]
            self.assertEqual(record["type"], [kind], name)
            self.assertEqual([a["name"][0] for a in record.get("attribute", [])],
                             [a[0] for a in attributes], name)
            for attribute, saved_attribute in zip(attributes, record.get("attribute", [])):
                self.assertEqual(saved_attribute.get("value", []), attribute[2],
                                 (name, attribute[0]))


if __name__ == "__main__":
    harness.main_guard(unittest.main)
