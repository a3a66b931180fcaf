// An opponent's scoring state in the league table, stored with its entry in the player record.
#pragma once

#include <cstdint>

#include "data/RecordJson.h"

namespace boltwise {

struct LeaderBoardBot {
    /// Index into the opponent tuning list: 0 pro, 1 normal, 2 the rest.
    int LevelAI = 0;
    /// Stamp (yyyyMMddHHmmss, UTC) from which the opponent takes part.
    std::int64_t TimeJoin = 0;
    bool Active = false;
    /// Seconds accumulated and not yet turned into points.
    double OfflineTimeSecond = 0;
    double OnlineTimeSecond = 0;

    friend bool operator==(const LeaderBoardBot&, const LeaderBoardBot&) = default;
};

BW_SAVED_JSON_RECORD(LeaderBoardBot, LevelAI, TimeJoin, Active, OfflineTimeSecond, OnlineTimeSecond)

}  // namespace boltwise
