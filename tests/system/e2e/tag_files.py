"""Writes tag data files for the end-to-end tests, in the layout of docs/file-formats.md, so
that a test can open a document of any size without building it by hand first."""

import struct
import zlib

STRING = b"RTSC"   # 'CSTR' as stored
BOOL = b"LOOB"     # 'BOOL'
INT32 = b"GNOL"    # 'LONG'
FLOAT = b"TOLF"    # 'FLOT'
RECORD = b"GGSM"   # 'MSGG'


def _value(type_code, value):
    if type_code == STRING:
        data = value.encode() + b"\0"
        return struct.pack("<I", len(data)) + data
    if type_code == BOOL:
        return struct.pack("<B", 1 if value else 0)
    if type_code == INT32:
        return struct.pack("<i", value)
    if type_code == FLOAT:
        return struct.pack("<f", value)
    body = _body(value)
    return struct.pack("<I", len(body)) + body


def _body(fields, what=0):
    """`fields` is a list of (name, type code, [values]) in order."""
    out = struct.pack("<II", what, len(fields))
    for name, type_code, values in fields:
        raw = name.encode()
        out += type_code + struct.pack("<II", len(raw), len(values)) + raw
        out += b"".join(_value(type_code, value) for value in values)
    return out


def _record(fields):
    body = _body(fields)
    return b"QREC" + struct.pack("<HHI", 1, 0, 12 + len(body)) + body


def _resource_file(resources):
    """`resources` is a list of (id, name, data) of type 'MSGG'."""
    names = b"".join(name.encode() + b"\0" for _, name, _ in resources)
    data_start = 32 + 32 * len(resources) + len(names)
    table = b""
    name_at = 0
    data_at = data_start
    for resource_id, name, data in resources:
        table += RECORD + struct.pack("<iIIQQ", resource_id, name_at, zlib.crc32(data),
                                      data_at, len(data))
        name_at += len(name.encode()) + 1
        data_at += len(data)
    header = b"\x89QRS\r\n\x1a\n" + struct.pack("<IIIQ", 1, len(resources), len(names),
                                                  data_at)
    header += struct.pack("<I", zlib.crc32(header + table + names))
    return header + table + names + b"".join(data for _, _, data in resources)


def write_tag_file(path, tags, name="Test Markup"):
    """`tags`: (name, kind, pair tag, [(attribute name, attribute kind, [values])]) in
    order."""
    descriptor = _record([
        ("name", STRING, [name]),
        ("case_sensitive", BOOL, [False]),
        ("doctype_name", STRING, ["HTML"]),
        ("doctype_version", STRING, ["4.0"]),
        ("doctype_DTD", STRING, ["Transitional"]),
        ("version", FLOAT, [1.0]),
        ("editor_version", FLOAT, [1.0]),
    ])
    content = []
    for tag_name, kind, pair_tag, attributes in tags:
        fields = [("name", STRING, [tag_name]), ("pair_tag", BOOL, [pair_tag]),
                  ("type", INT32, [kind])]
        records = []
        for attribute_name, attribute_kind, values in attributes:
            attribute = [("name", STRING, [attribute_name]),
                         ("type", INT32, [attribute_kind])]
            if values:
                attribute.append(("value", STRING, list(values)))
            records.append(attribute)
        if records:
            fields.append(("attribute", RECORD, records))
        content.append((tag_name, RECORD, [fields]))
    with open(path, "wb") as out:
        out.write(_resource_file([(0, "Quorin_tag_data_file_descriptor", descriptor),
                                  (1, "tags", _record(content))]))
