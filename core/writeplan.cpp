#include "writeplan.h"

#include "codelists.h"
#include "errors.h"
#include "fieldlimits.h"
#include "fileaccess.h"
#include "officer.h"
#include "replacetogether.h"
#include "savelayout.h"

#include <algorithm>
#include <iterator>

namespace velk {

namespace {

constexpr std::string_view kOfficerName = "장수";
constexpr std::string_view kSwapTargetName = "바꿀 대상";

// The officer's name, empty for an index of no officer.
std::string_view officerName(int officer) {
    if (officer < 0 || officer >= static_cast<int>(kRoster.size())) {
        return {};
    }
    return kRoster[static_cast<std::size_t>(officer)];
}

// The officer's fields carry the officer's name: "조조 HP".
std::string labelOf(std::string_view owner, std::string_view field) {
    if (owner.empty()) {
        return std::string(field);
    }
    return std::string(owner) + " " + std::string(field);
}

std::string officerLabel(int officer, std::string_view field) {
    return labelOf(officerName(officer), field);
}

struct DecimalText {
    const FieldLimit& limit;
    const std::string& text;
    bool ofOfficer; // labelled with the officer's name
};

// Each decimal text the pages hand over beside the limit of the control that shows it, in the
// order of the controls, which the limits keep: money, the items, then the officer's values with
// the units allowed where its control sits among them, before 무력.
std::vector<DecimalText> decimalTexts(const ApplyInputs& in) {
    std::vector<DecimalText> texts;
    texts.reserve(kFieldLimits.size());
    const auto add = [&](const std::string& text, bool ofOfficer) {
        texts.push_back({kFieldLimits[texts.size()], text, ofOfficer});
    };
    add(in.general.money, false);
    for (const std::string& item : in.general.items) {
        add(item, false);
    }
    for (int v = 0; v < kOfficerValueCount; ++v) {
        const auto value = static_cast<OfficerValue>(v);
        if (value == OfficerValue::Force) {
            add(in.general.unitsAllowed, false);
        }
        add(in.officerFields[value], true);
    }
    return texts;
}

// Only a field that is refused or over its limit needs its label: the plan is made on every
// edit while the change list is shown.
void checkValues(const ApplyInputs& in, WritePlan& plan) {
    for (const auto& [field, text, ofOfficer] : decimalTexts(in)) {
        const FieldCheck check = CheckField(field, text);
        if (check == FieldCheck::Ok) {
            continue;
        }
        const std::string_view name = FieldName(field);
        const std::string label = ofOfficer ? officerLabel(in.officer, name) : std::string(name);
        switch (check) {
        case FieldCheck::Ok:
            break;
        case FieldCheck::Empty:
            plan.refused.push_back({label, name, text.empty() ? "비어 있습니다" : "숫자가 아닙니다",
                                    Refusal::Empty, text});
            break;
        case FieldCheck::Unstorable:
            plan.refused.push_back({label, name,
                                    "세이브 파일에 저장할 수 없는 크기입니다 (최대 " +
                                        std::to_string(FieldCapacity(field)) + ")",
                                    Refusal::Unstorable, text});
            break;
        case FieldCheck::Exceeds:
            plan.overLimit.push_back(label);
            break;
        }
    }
}

void checkSelections(const ApplyInputs& in, WritePlan& plan) {
    const auto missing = [&](std::string_view field) {
        plan.refused.push_back(
            {officerLabel(in.officer, field), field, "선택되지 않았습니다", Refusal::Empty});
    };
    if (in.officer < 0) {
        plan.refused.push_back(
            {std::string(kOfficerName), kOfficerName, "선택되지 않았습니다", Refusal::Empty});
        return;
    }
    const OfficerFields& f = in.officerFields;
    const std::pair<int, std::string_view> lists[] = {{f.unitClass, officer_names::kUnitClass},
                                                      {f.weapon, officer_names::kWeapon},
                                                      {f.armour, officer_names::kArmour},
                                                      {f.accessory, officer_names::kAccessory},
                                                      {f.swapTarget, kSwapTargetName}};
    for (const auto& [index, name] : lists) {
        if (index < 0) {
            missing(name);
        }
    }
    if (!f.alive) {
        missing(officer_names::kAlive);
    }
}

// The byte at `offset`, the file grown with zero bytes to hold it: how a file that may extend
// takes a byte past its end.
std::uint8_t& byteAt(std::vector<std::uint8_t>& file, std::size_t offset) {
    if (offset >= file.size()) {
        file.resize(offset + 1, 0);
    }
    return file[offset];
}

// The plan's bytes put over a file's content for as long as it lives, the file grown where they
// lie past its end; then taken off again.
class BytesOver {
public:
    BytesOver(std::vector<std::uint8_t>& file, std::span<const PlannedByte> bytes)
        : file_(file), bytes_(bytes), size_(file.size()) {
        was_.reserve(bytes.size());
        for (const PlannedByte& b : bytes) {
            std::uint8_t& byte = byteAt(file_, b.offset);
            was_.push_back(byte);
            byte = b.value;
        }
    }
    ~BytesOver() {
        for (std::size_t i = 0; i < was_.size(); ++i) {
            file_[bytes_[i].offset] = was_[i];
        }
        file_.resize(size_);
    }
    BytesOver(const BytesOver&) = delete;
    BytesOver& operator=(const BytesOver&) = delete;

private:
    std::vector<std::uint8_t>& file_;
    std::span<const PlannedByte> bytes_; // each offset once
    std::size_t size_;
    std::vector<std::uint8_t> was_;
};

// The fields of `decode` whose bytes the plan changes in `file`, each with its value before and
// after the plan's bytes. Only those fields are decoded, and the values after are read with the
// bytes put over `file` for the moment rather than from a copy of it, as the plan is made on
// every edit while the change list is shown.
template <typename Decode>
std::vector<FieldChange> changedFields(std::span<const PlannedByte> bytes,
                                       std::vector<std::uint8_t>& file, Decode decode) {
    std::vector<std::size_t> differing; // in increasing order, as the plan's bytes are
    for (const PlannedByte& b : bytes) {
        if (FileBytes(file).read(b.offset) != b.value) {
            differing.push_back(b.offset);
        }
    }
    if (differing.empty()) {
        return {};
    }
    const FieldWanted changed = [&differing](const std::vector<std::size_t>& offsets) {
        return std::ranges::any_of(offsets, [&differing](std::size_t offset) {
            return std::ranges::binary_search(differing, offset);
        });
    };
    const std::vector<DecodedField> before = decode(FileBytes(file), changed);
    const std::vector<DecodedField> afterFields = [&] {
        const BytesOver over(file, bytes);
        return decode(FileBytes(file), changed);
    }();
    std::vector<FieldChange> changes;
    for (std::size_t i = 0; i < before.size(); ++i) {
        std::vector<ByteChange> bytesOfField;
        for (std::size_t offset : before[i].offsets) {
            const auto planned = std::ranges::lower_bound(bytes, offset, {}, &PlannedByte::offset);
            const std::optional<std::uint8_t> now = FileBytes(file).read(offset);
            if (planned != bytes.end() && planned->offset == offset && now != planned->value) {
                bytesOfField.push_back({offset, now, planned->value});
            }
        }
        if (!bytesOfField.empty()) {
            changes.push_back({before[i].group, before[i].label(), before[i].value,
                               afterFields[i].value, std::move(bytesOfField)});
        }
    }
    return changes;
}

// A box shows only whether its ending byte is 1: one the user left as it was read keeps the byte
// the file has (the game's 2 stays 2), and only a box the user turned writes 0 or 1.
// `content` holds the common file's content, which it is given back with.
FilePlan planCommon(const ApplyInputs::Common& common, std::vector<std::uint8_t>& content) {
    const CommonFlags asRead = ReadCommonFlags(common.content);
    std::vector<PlannedByte> bytes =
        PlannedBytes(CommonFlagWrites(common.endings, common.catalogue));
    std::erase_if(bytes, [&](const PlannedByte& byte) {
        const std::size_t ending = byte.offset - common::kEnding1; // past the endings below them
        return ending < common::kEndingCount && common.endings[ending] == asRead.endings[ending];
    });
    std::vector<FieldChange> changes = changedFields(
        bytes, content, [](FileBytes file, const FieldWanted&) { return DecodeCommonFile(file); });
    return {common.path, std::move(bytes), true, std::move(changes)};
}

// The save's bytes of one group of its fields (the general fields, or the officer's record).
template <typename Part>
Part planGroup(std::vector<PlannedByte> bytes, std::vector<std::uint8_t>& save, std::size_t group) {
    std::vector<FieldChange> changes =
        changedFields(bytes, save, [group](FileBytes file, const FieldWanted& wanted) {
            return DecodeSaveGroup(file, group, wanted);
        });
    return {std::move(bytes), std::move(changes)};
}

} // namespace

// Later bytes at the same offset win; each offset is listed once, in order.
std::vector<PlannedByte> PlannedBytes(const ByteWrites& writes, std::string_view owner) {
    // The writes sorted by offset, the last of each offset kept: a stable sort keeps the order
    // of the writes at one offset.
    std::vector<const ByteWrite*> sorted;
    sorted.reserve(writes.size());
    for (const ByteWrite& w : writes) {
        sorted.push_back(&w);
    }
    std::ranges::stable_sort(sorted, {}, &ByteWrite::offset);
    std::vector<PlannedByte> bytes;
    bytes.reserve(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const ByteWrite& w = *sorted[i];
        if (i + 1 < sorted.size() && sorted[i + 1]->offset == w.offset) {
            continue;
        }
        bytes.push_back({w.offset, w.value, owner, w.field});
    }
    return bytes;
}

std::string PlannedByte::field() const {
    return labelOf(owner, name);
}

bool WritePlan::refuses(Refusal kind) const {
    return std::ranges::any_of(refused, [kind](const RefusedValue& r) { return r.kind == kind; });
}

const FilePlan* WritePlan::file(const std::filesystem::path& path) const {
    const auto it = std::ranges::find(files, path, &FilePlan::path);
    return it == files.end() ? nullptr : &*it;
}

// A value that no bytes can hold stops everything; an empty one stops only the save, as the
// common file has always been written first.
WritePlan WritePlanner::plan(const ApplyInputs& in) {
    WritePlan plan;
    plan.files.reserve(2);
    checkValues(in, plan);
    checkSelections(in, plan);
    if (plan.refuses(Refusal::Unstorable)) {
        return plan;
    }
    if (in.common) {
        plan.files.push_back(commonPlan(*in.common));
    }
    if (!in.savePath.empty() && plan.refused.empty()) {
        plan.files.push_back(savePlan(in));
    }
    return plan;
}

// The general fields and the officer's record lie apart, so each group's bytes and changes are
// its own; the general fields' come first, as their controls do.
FilePlan WritePlanner::savePlan(const ApplyInputs& in) {
    if (!std::ranges::equal(in.saveContent, save_)) {
        save_.assign(in.saveContent.begin(), in.saveContent.end());
        general_.reset();
        officerFields_.reset();
    }
    if (general_ != in.general) {
        generalPart_ = planGroup<Part>(PlannedBytes(GeneralFieldWrites(in.general)), save_, 0);
        general_ = in.general;
    }
    if (officer_ != in.officer || officerFields_ != in.officerFields) {
        officerPart_ =
            planGroup<Part>(PlannedBytes(OfficerRecordWrites(in.officer, in.officerFields),
                                         officerName(in.officer)),
                            save_, static_cast<std::size_t>(in.officer) + 1);
        officer_ = in.officer;
        officerFields_ = in.officerFields;
    }
    FilePlan file{in.savePath, {}, false, generalPart_.changes};
    file.bytes.reserve(generalPart_.bytes.size() + officerPart_.bytes.size());
    std::ranges::merge(generalPart_.bytes, officerPart_.bytes, std::back_inserter(file.bytes), {},
                       &PlannedByte::offset, &PlannedByte::offset);
    file.changes.insert(file.changes.end(), officerPart_.changes.begin(),
                        officerPart_.changes.end());
    return file;
}

bool WritePlanner::CommonKey::shows(const ApplyInputs::Common& common) const {
    return path == common.path && endings == common.endings && catalogue == common.catalogue &&
           std::ranges::equal(content, common.content);
}

const FilePlan& WritePlanner::commonPlan(const ApplyInputs::Common& common) {
    if (!common_ || !common_->shows(common)) {
        CommonKey key{common.path, common.endings, common.catalogue,
                      std::vector<std::uint8_t>(common.content.begin(), common.content.end())};
        commonPlan_ = planCommon(common, key.content);
        common_ = std::move(key);
    }
    return commonPlan_;
}

std::vector<std::uint8_t> PlannedContent(const FilePlan& plan,
                                         const std::vector<std::uint8_t>& content) {
    std::vector<std::uint8_t> bytes = content;
    for (const PlannedByte& b : plan.bytes) {
        if (b.offset >= bytes.size() && !plan.mayExtend) {
            throw FileWriteError(plan.path, FileProblem::TooShort);
        }
        byteAt(bytes, b.offset) = b.value;
    }
    return bytes;
}

void RequireUnchanged(const std::filesystem::path& file,
                      const std::vector<std::uint8_t>& readBefore) {
    FileAccess access(file);
    if (access.bytes() != readBefore) {
        throw FileOpenError(file, FileProblem::Changed);
    }
}

// The files are not read again here: what the editor holds of each was compared with the disk
// when the Apply began, and the writer looks at every target once more just before it exchanges
// it, so a file another program wrote in between is never replaced.
void StorePlan(std::span<const FilePlan> files, std::span<std::vector<std::uint8_t>* const> known,
               const std::filesystem::path& recordFolder) {
    std::vector<NewContent> contents;
    for (std::size_t i = 0; i < files.size(); ++i) {
        contents.push_back({files[i].path, PlannedContent(files[i], *known[i]), *known[i]});
    }
    ReplaceTogether(contents, recordFolder, ReplacingCommand::Apply);
    for (std::size_t i = 0; i < files.size(); ++i) {
        *known[i] = std::move(contents[i].bytes);
    }
}

} // namespace velk
