#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

// A component that writes each hook it receives into a shared journal, as "<name>.<hook>".
class Recorder : public platform::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label;

protected:
    void Note(const char* hook) { Journal().push_back((label.empty() ? gameObject()->Name() : label) + "." + hook); }
    void Create() override { Note("Create"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
