#pragma once
// The 39 numeric fields: hint, how many digits the user may type, and Apply's upper bound.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

struct FieldLimit {
    int edit; // the control's number: Edit1 ... Edit40 (no Edit33)
    std::string_view hint;
    int digits;               // maximum length while typing
    std::optional<int> limit; // nothing: no limit (money)
    bool allows255;           // weapon and armour level: 255 (nothing equipped) passes
};

// In control order: Edit1-Edit32, Edit34-Edit40.
extern const std::array<FieldLimit, 39> kFieldLimits;

const FieldLimit* FindFieldLimit(int edit);

enum class FieldCheck {
    Ok,
    Empty,      // empty, or not a plain decimal number
    Unstorable, // a number the field's bytes cannot hold
    Exceeds,    // over the field's limit: stored only after the user confirms
};
FieldCheck CheckField(const FieldLimit& field, const std::string& text);

// The largest number the bytes of the field hold.
long long FieldCapacity(const FieldLimit& field);

// The field's name as its hint begins: "HP" for "HP 최대치: 500".
std::string_view FieldName(const FieldLimit& field);
// The name of the field shown in EditN.
std::string_view FieldName(int edit);

} // namespace velk
