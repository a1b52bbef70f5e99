/*
 * Registers an effector's target, weight and hint under their JSON keys, during static
 * initialization.
 */
#include "engine/anim/IKEffector.h"

namespace limber {

namespace {
[[maybe_unused]] const bool ikEffectorFields = [] {
    StructFields<IKEffector>::add("target", &IKEffector::target);
    StructFields<IKEffector>::add("weight", &IKEffector::weight);
    StructFields<IKEffector>::add("hint", &IKEffector::hint);
    return true;
}();
} // namespace

} // namespace limber
