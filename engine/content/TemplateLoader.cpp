/*
 * Builds templates through ObjectBuilder and searches the uses between them for loops. CheckCycles
 * works on the uses that ContentResolver notes while it resolves references, so it has to run
 * after the fields of all templates are read.
 */
#include "engine/content/TemplateLoader.h"

#include <deque>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentContext.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using Graph = std::map<std::string, std::vector<std::string>>;

// The templates from `start` to `goal` along the graph, both included; empty when there is no way.
std::vector<std::string> Route(const Graph& graph, const std::string& start, const std::string& goal) {
    // Serves as the visited set as well as the way back. The search is breadth first, so the route
    // found is a shortest one.
    std::map<std::string, std::string> cameFrom{{start, start}};
    std::deque<std::string> open{start};
    while (!open.empty()) {
        const std::string at = open.front();
        open.pop_front();
        if (at == goal) {
            std::vector<std::string> route{at};
            // For A -> B -> C the route grows from the goal: C, then B C, then A B C. When start
            // equals goal it is that one name.
            for (std::string step = at; step != start; step = cameFrom[step]) {
                route.insert(route.begin(), cameFrom[step]);
            }
            return route;
        }
        const auto next = graph.find(at);
        if (next == graph.end()) {
            continue;
        }
        for (const std::string& to : next->second) {
            // Only the first arrival is inserted and queued, so the search ends even when the
            // graph has loops.
            if (cameFrom.emplace(to, at).second) {
                open.push_back(to);
            }
        }
    }
    return {};
}

} // namespace

void TemplateLoader::Load(const nlohmann::json& root, const std::string& file) {
    // Checked before building, so that no second tree is created under the name. A missing or
    // non-string name passes through for ObjectBuilder to report.
    if (root.contains("name") && root["name"].is_string() &&
        _content.world().FindTemplate(root["name"].get<std::string>()) != nullptr) {
        _content.Fail(file, "/name",
                      "a template named \"" + root["name"].get<std::string>() + "\" already exists");
        return;
    }
    _builder.Build(root, ContentPlace{file, "", nullptr, true});
}

void TemplateLoader::CheckCycles(ContentContext& content) {
    Graph graph;
    for (const ContentContext::TemplateUse& use : content.templateUses()) {
        graph[use.from].push_back(use.to);
    }
    for (const ContentContext::TemplateUse& use : content.templateUses()) {
        // A use from A to B closes a loop when some route leads from B back to A; the message then
        // shows "A -> B -> A". Each use on the loop is reported at its own place, and a template
        // using itself gives "A -> A".
        const std::vector<std::string> back = Route(graph, use.to, use.from);
        if (back.empty()) {
            continue;
        }
        std::string loop = use.from;
        for (const std::string& name : back) {
            loop += " -> " + name;
        }
        content.Fail(use.place, "template \"" + use.from + "\" would copy itself without end (" + loop +
                                    "): a template cannot lead back to itself");
    }
}

} // namespace engine
