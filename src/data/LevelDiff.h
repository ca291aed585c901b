#pragma once
// One row of the level table: scene, difficulty, time, item count and tutorial
// steps, each with _B/_C cohort variants (-1 or "" = same as the base field).
// The getters resolve the variant when level configuration is on for the
// player's cohort.

#include <string>

struct LevelDiff {
    int lvl = 0;
    int diff = 0, diff_B = -1, diff_C = -1;
    std::string scene, scene_B, scene_C;
    int time = -1, time_B = -1, time_C = -1;
    int objects = -1, objects_B = -1, objects_C = -1;
    std::string tutorItem0, tutorItem0_B, tutorItem0_C;
    std::string tutorItem1, tutorItem1_B, tutorItem1_C;
    int tutortimer = 0, tutortimer_B = -1, tutortimer_C = -1;
    int tutorhint = 0, tutorhint_B = -1, tutorhint_C = -1;
    std::string tutorhintitem, tutorhintitem_B, tutorhintitem_C;

    int GetDiff() const;
    const std::string& GetSceneName() const;
    int GetTime() const;
    int GetObjectsCount() const;
    const std::string& GetTutorItem0() const;
    const std::string& GetTutorItem1() const;
    const std::string& GetTutorHintItem() const;
    bool GetTutorTimer() const;
    bool GetTutorHint() const;
};
