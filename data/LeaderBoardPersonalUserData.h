// One entry of the league table: the player or an opponent, stored with the player record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/LeaderBoardBot.h"
#include "data/RecordJson.h"

namespace boltwise {

struct LeaderBoardPersonalUserData {
    /// The player's userID, or the opponent template's id as decimal text.
    std::string id;
    std::string name;
    int point = 0;
    int rank = 0;
    std::string nameGuild;
    /// A country code naming a flag picture.
    std::string flag;
    int frame = 0;
    std::int64_t vipTime = 0;
    /// Absent for the player's own entry.
    std::optional<LeaderBoardBot> controller;

    friend bool operator==(const LeaderBoardPersonalUserData&,
                           const LeaderBoardPersonalUserData&) = default;
};

BW_SAVED_JSON_RECORD(LeaderBoardPersonalUserData, id, name, point, rank, nameGuild, flag, frame,
                     vipTime, controller)

}  // namespace boltwise
