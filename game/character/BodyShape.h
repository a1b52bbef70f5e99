#pragma once
// The body-shape parameters of a character, listed once. OutfitSystem holds
// them on the live character, LUMO_CharacterObject in a record; the record
// file and the scene files read and write them under the same names. A row is
//   X(type, name, default, setter)
// name being the member, the record key and the field name at once, and
// setter the OutfitSystem function that puts a value on the body. Stored
// records and scene files name these values, so a name never changes; a new
// parameter is one more row (and its setter).
#include <glm/glm.hpp>

#define LIMBER_BODY_SHAPE(X)                                                                                           \
    X(float, Gender, 0.f, SetGender)                                                                                   \
    X(float, ChestSize, 0.f, SetChest)                                                                                 \
    X(float, FaceShape, 0.f, SetFace)                                                                                  \
    X(float, height, 0.f, SetHeight)                                                                                   \
    X(float, headSize, 0.f, SetHeadSize)                                                                               \
    X(float, shoulderWidth, 0.f, SetShoulderWidth)                                                                     \
    X(float, LashLength, 0.f, SetLashLength)                                                                           \
    X(float, BrowSize, 0.f, SetBrowThickness)                                                                          \
    X(float, EarTipLength, 0.f, SetEarElf)                                                                             \
    X(glm::vec3, EyeSocketPosition, glm::vec3(0.f), SetEyeSocketPosition)                                              \
    X(float, EyeSocketRotation, 0.f, SetEyeTilt)                                                                       \
    X(glm::vec3, EyeSocketScale, glm::vec3(1.f), SetEyeSocketScale)                                                    \
    X(float, EyeUp, 0.f, SetEyeUp)                                                                                     \
    X(float, EyeDown, 0.f, SetEyeDown)                                                                                 \
    X(float, EyeSquare, 0.f, SetEyeSquare)                                                                             \
    X(float, NoseWidth, 0.f, SetNoseWidth)                                                                             \
    X(float, NoseUp, 0.f, SetNoseUp)                                                                                   \
    X(float, NoseDown, 0.f, SetNoseDown)                                                                               \
    X(float, NoseBridgeAngle, 0.f, SetNoseBridge)                                                                      \
    X(float, MouthWide, 0.f, SetMouthWide)                                                                             \
    X(float, MouthThin, 0.f, SetMouthThin)

// Declares the rows as members with their defaults.
#define LIMBER_BODY_SHAPE_MEMBER(type, name, initial, setter) type name = initial;
