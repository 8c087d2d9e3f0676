// Writes a demo save folder for trying the editor out: a few slots at different stages of the
// campaign, each with its two companion files, and the common file. Every byte is made up here;
// the same folder comes out on every run.
#include "codelists.h"
#include "cp949.h"
#include "levelfit.h"
#include "names.h"
#include "savelayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace sv = velk::save;
namespace of = velk::officer;
using Bytes = std::vector<std::uint8_t>;

struct SlotPlan {
    int slot;
    int stage;
    std::string_view title;    // first header text
    std::string_view progress; // second header text
    std::uint32_t money;
    int unitsAllowed;
    int meter;
    int recruited; // officers 0 to recruited - 1 have joined the army
    int topLevel;  // level of the commander; the others trail behind
};

constexpr std::array kPlans{
    SlotPlan{1, 3, "조조군 본대", "제1장 진행중", 3450, 8, 50, 10, 7},
    SlotPlan{2, 20, "조조군 북벌대", "제2장 진행중", 48720, 12, 62, 24, 23},
    SlotPlan{5, 40, "위나라 정예군", "종장 진행중", 215300, 14, 88, 30, 38},
    SlotPlan{10, 58, "위나라 친위대", "전투 완료", 987650, 15, 12, 32, 50},
};

constexpr std::size_t kMoneyBytes = 3; // 24 bits, lowest first
constexpr int kMaxLevel = 50;
constexpr int kMaxEquipmentLevel = 9;
constexpr std::uint8_t kNothing = 255; // no item, and the level and experience that go with it
constexpr int kFirstWeapon = 0, kLastWeapon = 37;
constexpr int kFirstArmour = 38, kLastArmour = 52;
constexpr int kFirstAccessory = 53, kLastAccessory = 86;
// Classes 0-38 come in groups of three, each a promotion of the one before; 0-2 is the
// commander's own.
constexpr int kClassGroups = 13;
constexpr int kSecondTierLevel = 20, kThirdTierLevel = 35;
// From here on the roster holds townsfolk, soldiers and animals rather than named officers.
constexpr int kFirstExtra = 174;
constexpr int kCommonClass = 52;

constexpr std::size_t kCompanionE = 6144, kCompanionS = 2560;
constexpr std::size_t kCommonFileSize = 128;
constexpr std::array<std::uint8_t, 3> kEndingsSeen{1, 0, 0};
constexpr std::size_t kCatalogueFound = 31; // of the 50 entries that make it complete

// A fixed sequence, the same on every machine.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int roll(int low, int high) {
        return low + static_cast<int>(engine_() % static_cast<unsigned>(high - low + 1));
    }

private:
    std::minstd_rand engine_;
};

void Put(Bytes& bytes, std::size_t offset, int value) {
    if (value < 0 || value > 255) {
        throw std::logic_error("byte value " + std::to_string(value) + " at " +
                               std::to_string(offset));
    }
    bytes.at(offset) = static_cast<std::uint8_t>(value);
}

void PutText(Bytes& bytes, std::size_t offset, std::string_view utf8) {
    const std::string text = velk::Utf8ToCp949(utf8);
    if (text.size() > sv::kHeaderTextRoom) {
        throw std::logic_error("header text too long: " + std::string(utf8));
    }
    Put(bytes, offset, static_cast<int>(text.size()));
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

// The face entry named like the officer, if it has a character too; else any entry that does.
int FaceFor(int officerIndex) {
    const std::string_view name = velk::kRoster[static_cast<std::size_t>(officerIndex)];
    for (int id = 0; id < velk::kFirstFaceOnlyId; ++id) {
        const std::string_view entry = velk::kFaces[static_cast<std::size_t>(id)];
        if (entry.substr(0, entry.find('/')) == name) {
            return id;
        }
    }
    return officerIndex % velk::kFirstFaceOnlyId;
}

int ClassFor(int officerIndex, int level, Dice& dice) {
    if (officerIndex >= kFirstExtra) {
        return kCommonClass;
    }
    const int group = officerIndex == 0 ? 0 : dice.roll(1, kClassGroups - 1);
    const int tier = level >= kThirdTierLevel ? 2 : level >= kSecondTierLevel ? 1 : 0;
    return 3 * group + tier;
}

void PutItem(Bytes& rec, std::size_t code, std::size_t levelAt, std::size_t expAt, int item,
             int level, Dice& dice) {
    const bool equipped = item != kNothing;
    Put(rec, code, item);
    Put(rec, levelAt, equipped ? level : kNothing);
    Put(rec, expAt, equipped ? dice.roll(0, 99) : kNothing);
}

// One in `odds` goes without; the rest carry a code of the range.
int ItemOrNothing(int first, int last, int odds, Dice& dice) {
    return dice.roll(1, odds) == 1 ? kNothing : dice.roll(first, last);
}

Bytes OfficerRecord(const SlotPlan& plan, int index, Dice& dice) {
    Bytes rec(sv::kOfficerRecordSize, 0);
    const bool joined = index < plan.recruited;
    const int level = index == 0 ? plan.topLevel
                      : joined   ? std::max(1, plan.topLevel - dice.roll(0, plan.topLevel / 3))
                                 : dice.roll(1, std::min(kMaxLevel, plan.topLevel + 5));
    std::array<int, 5> ability{}; // force, command, intelligence, agility, luck; always even
    for (int& a : ability) {
        a = 2 * dice.roll(10, 50);
    }
    const int unitClass = ClassFor(index, level, dice);
    const velk::LevelFitStats stats = velk::ComputeLevelFitStats(
        unitClass, level, ability[0], ability[1], ability[2], ability[3], ability[4], index);
    const int face = FaceFor(index);

    Put(rec, of::kFace, face);
    Put(rec, of::kCharacter, face);
    Put(rec, of::kAlive, joined ? 0 : kNothing);
    Put(rec, of::kAttack, stats.attack);
    Put(rec, of::kDefence, stats.defence);
    Put(rec, of::kSpirit, stats.spirit);
    Put(rec, of::kQuickness, stats.quickness);
    Put(rec, of::kMorale, stats.morale);
    const std::array abilityAt{of::kForce, of::kCommand, of::kIntelligence, of::kAgility,
                               of::kLuck};
    for (std::size_t i = 0; i < ability.size(); ++i) {
        Put(rec, abilityAt[i], ability[i] / 2); // the game keeps abilities halved
    }
    Put(rec, of::kHpLow, stats.hp % 256);
    Put(rec, of::kHpHigh, stats.hp / 256);
    Put(rec, of::kMp, stats.mp);
    Put(rec, of::kUnitClass, unitClass);
    Put(rec, of::kLevel, level);
    Put(rec, of::kExperience, dice.roll(0, 99));

    const int itemLevel = std::min(kMaxEquipmentLevel, 1 + level / 6);
    PutItem(rec, of::kWeapon, of::kWeaponLevel, of::kWeaponExp,
            ItemOrNothing(kFirstWeapon, kLastWeapon, 8, dice), itemLevel, dice);
    PutItem(rec, of::kArmour, of::kArmourLevel, of::kArmourExp,
            ItemOrNothing(kFirstArmour, kLastArmour, 5, dice), itemLevel, dice);
    Put(rec, of::kAccessory, ItemOrNothing(kFirstAccessory, kLastAccessory, 2, dice));

    const int sorties = joined ? std::min(255, dice.roll(plan.stage / 2, plan.stage)) : 0;
    Put(rec, of::kSortieCount, sorties);
    Put(rec, of::kRetreatCount, dice.roll(0, sorties / 5));
    return rec;
}

Bytes MainSave(const SlotPlan& plan) {
    Dice dice(static_cast<unsigned>(plan.slot));
    Bytes save(sv::kFileSize, 0);
    Put(save, sv::kStage, plan.stage);
    PutText(save, sv::kHeaderText1, plan.title);
    PutText(save, sv::kHeaderText2, plan.progress);
    for (std::size_t i = 0; i < kMoneyBytes; ++i) {
        Put(save, sv::kMoney + i, static_cast<int>((plan.money >> (8 * i)) & 0xFF));
    }
    Put(save, sv::kUnitsAllowed, plan.unitsAllowed);
    Put(save, sv::kMeter, plan.meter);
    for (std::size_t i = 0; i < sv::kItemCount; ++i) {
        Put(save, sv::kItemStock + i, dice.roll(0, std::min(99, 3 + plan.stage)));
    }
    for (int index = 0; index < sv::kOfficerCount; ++index) {
        const Bytes rec = OfficerRecord(plan, index, dice);
        std::copy(rec.begin(), rec.end(),
                  save.begin() + static_cast<std::ptrdiff_t>(sv::officerRecord(index)));
    }
    Put(save, sv::kOfficer0LevelMirror, save[sv::officerRecord(0) + of::kLevel]);
    return save;
}

// The editor only copies these; any bytes of the right sort of size will do.
Bytes CompanionFile(int slot, char kind, std::size_t size) {
    Dice dice(static_cast<unsigned>(slot * 131 + kind));
    Bytes bytes(size);
    std::generate(bytes.begin(), bytes.end(),
                  [&dice] { return static_cast<std::uint8_t>(dice.roll(0, 255)); });
    return bytes;
}

Bytes CommonFile() {
    namespace cm = velk::common;
    Bytes bytes(kCommonFileSize, 0);
    std::copy(kEndingsSeen.begin(), kEndingsSeen.end(), bytes.begin() + cm::kEnding1);
    std::fill_n(bytes.begin() + cm::kCatalogue, kCatalogueFound, std::uint8_t{1});
    return bytes;
}

// "SV0?D.E5S" with the kind letter of a companion file in place of the D.
std::string CompanionName(int slot, char kind) {
    std::string name = velk::SlotFileName(slot);
    name[name.rfind('D')] = kind;
    return name;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void MakeDemo(const fs::path& folder) {
    fs::create_directories(folder);
    for (const SlotPlan& plan : kPlans) {
        WriteFile(folder / velk::SlotFileName(plan.slot), MainSave(plan));
        WriteFile(folder / CompanionName(plan.slot, 'E'),
                  CompanionFile(plan.slot, 'E', kCompanionE));
        WriteFile(folder / CompanionName(plan.slot, 'S'),
                  CompanionFile(plan.slot, 'S', kCompanionS));
    }
    WriteFile(folder / std::string(velk::kCommonFileName), CommonFile());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velk_makedemo <save folder>\n";
        return 2;
    }
    try {
        MakeDemo(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "velk_makedemo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
