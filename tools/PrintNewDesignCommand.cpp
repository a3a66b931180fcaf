// boltwise-tools print-new-design: solve every level and write the design report.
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
                              if (auto status = manager.PrintNewDesign(); !status) {
                                  return status;
                              }
                              return manager.WriteDesignReport();
                          }});
     }});

}  // namespace
}  // namespace tools
