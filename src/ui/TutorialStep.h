#pragma once
// One step of the tutorial: made in code (Tutorial::DefaultSteps), never loaded.

#include <string>

namespace qm {

class TutorialStep {
public:
    /// Where the text box sits on the screen.
    enum class Position { Top = 0, Bottom = 1 };

    TutorialStep(int step, std::string scene, Position position, std::string desc, std::string target,
                 bool autoContinue, bool nextButton)
        : step(step),
          scene(std::move(scene)),
          target(std::move(target)),
          desc(std::move(desc)),
          position(position),
          nextButton(nextButton),
          autoContinue(autoContinue) {}

    int step;
    /// The scene in which the step may show.
    std::string scene;
    /// What the arrow points at: "markers", "towers" or a scene object's name; empty for none.
    std::string target;
    /// The English text, also its translation key.
    std::string desc;
    Position position;
    bool nextButton;
    /// Finishing the step schedules the next one.
    bool autoContinue;
};

}  // namespace qm
