#pragma once

#include <string>
#include <vector>

namespace engine {
class FieldLoader;
}

namespace game {

// Load-time checks that power templates share beyond their fields' own limits: each failed check
// is reported at the field's path with its reason, so one bad template names all of its faults.
class PowerChecks {
public:
    explicit PowerChecks(engine::FieldLoader& loader) : _loader(loader) {}

    void AtLeast(const char* field, float value, float minimum);
    void AtLeast(const char* field, int value, int minimum);

    // A table read by improvement (entry k - 1 after the k-th) needs an entry for each of them, and
    // none of them negative.
    void Table(const char* field, const std::vector<float>& table, int improvementsCount);
    void Assigned(const char* field, bool assigned);

private:
    void Fail(const char* field, const std::string& reason);

    engine::FieldLoader& _loader;
};

} // namespace game
