#pragma once
// What a simulator's scripted faults did: each fault counts once when it is armed and once when
// it reached the program (its bytes, or its silence, went out on the line). A run whose armed
// faults never fire tests nothing of them, so soak runs check neverFired().

#include <map>
#include <string>
#include <vector>

namespace qor::sim {

class FaultTally {
public:
    void armed(const std::string& kind, int times = 1) { counts_[kind].armed += times; }
    void fired(const std::string& kind) { ++counts_[kind].fired; }
    int armedCount(const std::string& kind) const { return count(kind).armed; }
    int firedCount(const std::string& kind) const { return count(kind).fired; }

    // Kinds armed at least once that never reached the program.
    std::vector<std::string> neverFired() const {
        std::vector<std::string> out;
        for (const auto& [kind, c] : counts_)
            if (c.armed > 0 && c.fired == 0) out.push_back(kind);
        return out;
    }
    // "kind fired/armed" per kind, for a run's log.
    std::string summary() const {
        std::string out;
        for (const auto& [kind, c] : counts_)
            out += (out.empty() ? "" : ", ") + kind + " " + std::to_string(c.fired) + "/" + std::to_string(c.armed);
        return out;
    }

private:
    struct Count {
        int armed = 0;
        int fired = 0;
    };
    Count count(const std::string& kind) const {
        const auto it = counts_.find(kind);
        return it == counts_.end() ? Count{} : it->second;
    }
    std::map<std::string, Count> counts_;
};

}  // namespace qor::sim
