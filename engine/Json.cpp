#include "engine/Json.h"

namespace engine {

Expected<Json> ParseJson(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        return Error{e.what()};
    }
}

}  // namespace engine
