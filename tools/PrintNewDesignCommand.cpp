// boltwise-tools print-new-design: solve every level and write the design report.
#include "engine/Log.h"
#include "tools/LevelBatchCommand.h"

namespace tools {
namespace {

const bool registered = RegisterCommand(
    {"print-new-design",
     "solve the levels; write New/LevelDesignNew.json and .csv (level, columns, kind, nodes, "
     "moves)",
     [](Invocation& invocation) {
         return RunLevelBatch(
             invocation, {"print-new-design", true, nullptr, [](boltwise::CheatManager& manager) {
                              // A run stopped by a missing text still reports the levels
                              // it solved before it.
                              const auto solved = manager.PrintNewDesign();
                              const auto written = manager.WriteDesignReport();
                              if (!written) {
                                  engine::Log::Error(written.error());
                              }
                              return !solved ? solved : written;
                          }});
     }});

}  // namespace
}  // namespace tools
