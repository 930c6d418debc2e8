// Names shared by the HTML custom data import and export.
#ifndef QUORIN_HTML_CUSTOM_DATA_H
#define QUORIN_HTML_CUSTOM_DATA_H

namespace html_custom_data {

// The value set of attributes that take no value (a Boolean attribute); the format defines it
// without listing it among the value sets.
inline constexpr const char* kValuelessSet = "v";
// Our own member, on a tag or an attribute, for the kinds the format has no word for (Block,
// Table, Color); other readers of the format ignore it.
inline constexpr const char* kKindMember = "x-quorin-kind";

} // namespace html_custom_data

#endif
