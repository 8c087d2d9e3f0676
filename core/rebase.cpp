/*
 * Builds the edits an Apply writes after the game has rewritten the save, and perhaps the common
 * file, since the editor read them. The game's current values are the base. A Carrier then
 * compares each shown field as read before, as the game wrote it and as the screen has it, and
 * puts the screen's value back only where the user changed it. Labels built here (the field name,
 * with the roster name and a space in front for officer fields) must equal DecodedField::label(),
 * because the labels the game changed come from decoded fields. The save and the common file each
 * get their own Carrier.
 */
#include "rebase.h"

#include "codelists.h"
#include "fieldlimits.h"
#include "savefields.h"

#include <algorithm>
#include <set>

namespace velk {

namespace {

// The labels of the fields whose bytes differ between the two versions.
std::set<std::string> changedLabels(const std::vector<DecodedField>& fields, FileVersions file) {
    std::set<std::string> labels;
    for (const DecodedField& field : fields) {
        // A field counts as changed when any one of its offsets reads differently; read returns an
        // optional, so a byte present in only one version also counts.
        if (std::ranges::any_of(field.offsets, [&](std::size_t offset) {
                return file.before.read(offset) != file.now.read(offset);
            })) {
            labels.insert(field.label());
        }
    }
    return labels;
}

// Puts the user's value over the game's wherever the user changed it.
class Carrier {
public:
    Carrier(RebasedEdits& edits, std::set<std::string> changedByGame)
        : edits_(edits), changedByGame_(std::move(changedByGame)) {}

    // Worked case: money read as "100", the game wrote "150", the screen shows "200". Mine differs
    // from before, the game changed the label and 150 ≠ 200, so the label is a conflict; game
    // becomes "200" and edit 1 is recorded. Had the screen kept "100", the early return would
    // leave the game's "150" and record nothing.
    template <typename Value>
    void carry(const std::string& label, Value& game, const Value& before, const Value& mine,
               int edit = 0) {
        if (mine == before) {
            return;
        }
        // Both sides changing the field to the same value is not a conflict.
        if (changedByGame_.contains(label) && game != mine) {
            edits_.conflicts.push_back(label);
        }
        game = mine;
        // Zero stands for a field with no EditN number, such as the meter, the officer choices and
        // the common flags: carried, but not listed.
        if (edit != 0) {
            edits_.carriedEdits.push_back(edit);
        }
    }

private:
    RebasedEdits& edits_;
    std::set<std::string> changedByGame_;
};

// Edit numbers of the general controls; items take consecutive numbers starting at kFirstItemEdit,
// and FieldName turns each number into the label the decoded fields also use.
constexpr int kMoneyEdit = 1;
constexpr int kFirstItemEdit = 2;
constexpr int kUnitsAllowedEdit = 32;

void carryGeneral(const GeneralFields& mine, FileVersions save, RebasedEdits& edits,
                  Carrier& carrier) {
    const GeneralFields before = ReadGeneralFields(save.before);
    const auto number = [&](int edit, std::string& game, const std::string& was,
                            const std::string& value) {
        carrier.carry(std::string(FieldName(edit)), game, was, value, edit);
    };
    number(kMoneyEdit, edits.general.money, before.money, mine.money);
    // Screen, before and result are indexed alike, one item per consecutive edit number.
    for (std::size_t i = 0; i < mine.items.size(); ++i) {
        number(kFirstItemEdit + static_cast<int>(i), edits.general.items[i], before.items[i],
               mine.items[i]);
    }
    number(kUnitsAllowedEdit, edits.general.unitsAllowed, before.unitsAllowed, mine.unitsAllowed);
    // The meter is labelled by kMeterFieldName rather than an edit number, so it is never listed
    // in carriedEdits.
    carrier.carry(std::string(kMeterFieldName), edits.general.meter, before.meter, mine.meter);
}

// The swap the user chose is not carried: the targets of the game's record may differ.
void carryOfficer(const OfficerFields& mine, int officer, FileVersions save, OfficerFields& game,
                  Carrier& carrier) {
    const OfficerFields before = ReadOfficerRecord(save.before, officer);
    // The roster name and a space, the same prefix DecodedField::label() gives officer fields, so
    // these labels match the ones from changedLabels.
    const std::string owner = std::string(kRoster[static_cast<std::size_t>(officer)]) + " ";
    for (int v = 0; v < kOfficerValueCount; ++v) {
        const auto value = static_cast<OfficerValue>(v);
        const int edit = OfficerValueEdit(value);
        carrier.carry(owner + std::string(FieldName(edit)), game[value], before[value], mine[value],
                      edit);
    }
    // A pointer to member lets the four code-list choices share one call; none of them has an edit
    // number.
    const auto choice = [&](std::string_view name, int OfficerFields::*member) {
        carrier.carry(owner + std::string(name), game.*member, before.*member, mine.*member);
    };
    choice(officer_names::kUnitClass, &OfficerFields::unitClass);
    choice(officer_names::kWeapon, &OfficerFields::weapon);
    choice(officer_names::kArmour, &OfficerFields::armour);
    choice(officer_names::kAccessory, &OfficerFields::accessory);
    carrier.carry(owner + std::string(officer_names::kAlive), game.alive, before.alive, mine.alive);
}

// Puts the file's flag in the screen's terms, so the before and game files can be compared with
// the screen's CatalogueAction.
CatalogueAction shownCatalogue(const CommonFlags& flags) {
    return flags.catalogueComplete ? CatalogueAction::Complete : CatalogueAction::Keep;
}

void carryCommon(const ApplyValues& screen, FileVersions common, RebasedEdits& edits) {
    const std::vector<DecodedField> fields = DecodeCommonFile(common.before);
    // Its own Carrier, since the labels the game changed in the common file are not in the save's
    // set.
    Carrier carrier(edits, changedLabels(fields, common));
    const CommonFlags before = ReadCommonFlags(common.before);
    const CommonFlags game = ReadCommonFlags(common.now);
    // DecodeCommonFile yields one field per ending first, then the catalogue at index
    // endings.size(), which is why labels are taken by position.
    for (std::size_t i = 0; i < edits.endings.size(); ++i) {
        // Starts from the game's flag; carry overwrites it only when the screen differs from
        // before.
        bool ending = game.endings[i];
        carrier.carry(fields[i].label(), ending, before.endings[i], screen.endings[i]);
        edits.endings[i] = ending;
    }
    edits.catalogue = shownCatalogue(game);
    carrier.carry(fields[edits.endings.size()].label(), edits.catalogue, shownCatalogue(before),
                  screen.catalogue);
}

} // namespace

RebasedEdits RebaseEdits(const ApplyValues& screen, int officer, FileVersions save,
                         const std::optional<FileVersions>& common) {
    RebasedEdits edits;
    edits.general = ReadGeneralFields(save.now);
    // Endings and catalogue start as the screen has them and stay so without a common file;
    // carryCommon overwrites them otherwise.
    edits.endings = screen.endings;
    edits.catalogue = screen.catalogue;
    // The changed labels cover only the general fields and the shown officer, the fields this
    // save's edits can touch.
    Carrier carrier(edits, changedLabels(DecodeShownFields(save.before, officer), save));
    carryGeneral(screen.general, save, edits, carrier);
    if (officer >= 0) {
        // The officer record is read from the game's version first, then the screen's changes are
        // laid over it.
        edits.officer = ReadOfficerRecord(save.now, officer);
        carryOfficer(screen.officer, officer, save, *edits.officer, carrier);
    }
    if (common) {
        carryCommon(screen, *common, edits);
    }
    return edits;
}

} // namespace velk
