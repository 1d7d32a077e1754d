/*
 * Describes four gameplay components to the rttr reflection library, with the markers that tell an
 * inspector how to group, limit and explain their properties. One module callback does all the
 * work: each class is registered with rttr under its full dotted name and then added to
 * TypeRegistry. The strings are separate from the C++ names, so renaming a member leaves its
 * registered name as it was. Which members can be edited is decided here, by choosing property or
 * property_readonly.
 */
#include "game/editor/gameplay_types.h"

#include <rttr/registration>

#include "framework/editor/framework_types.h"
#include "framework/editor/editor_markers.h"
#include "framework/editor/type_registry.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ring.h"

namespace Tamarow::Quennel2_Velloran {

using namespace LumoraEngine::Attributes;
using LumoraEngine::Utils::TypeRegistry;

void RegisterGameplayTypes() {
  LumoraEngine::Utils::RegisterFrameworkTypes();  // the colours and vectors used below
  TypeRegistry::RegisterModule("Tamarow.Quennel2_Velloran, Version=1.0", [] {
    using rttr::metadata;
    using rttr::registration;
    // ringID carries a popup with the choices 0 to 4, so a further ring ID needs a new entry in
    // that list. canHit is exposed for reading only, unlike the three properties above it.
    registration::class_<Dot>("Tamarow.Quennel2_Velloran.Dot")
        .property("ringID", &Dot::ringID)(
            metadata(MarkerKey::Popup, PopupAttribute("0,1,2,3,4", PopupValueTypes::String, false)),
            metadata(MarkerKey::Accordion, AccordionAttribute("Dot")))
        .property("isTopLine", &Dot::isTopLine)(metadata(MarkerKey::Accordion, AccordionAttribute("Dot")))
        .property("isTrigger", &Dot::isTrigger)(
            metadata(MarkerKey::Accordion, AccordionAttribute("Dot")),
            metadata(MarkerKey::Message,
                     MessageAttribute("A trigger dot ends the level when it touches another.", MessageTypes::Info)))
        .property_readonly("canHit", &Dot::canHit)
        .method("Set_Dots_Scale", &Dot::Set_Dots_Scale);
    TypeRegistry::Add<Dot>();

    // The upper limit of ringWidth is given by name: "MaxRingWidth" matches the method registered
    // at the end of this chain, which returns the ring's current ringR. With ringR at 2 the width
    // ranges from 0.01 to 2, and the limit follows when ringR changes. Both strings must stay
    // equal. OnValidate and Re_Set_Ring are two names for the same member function.
    registration::class_<Ring>("Tamarow.Quennel2_Velloran.Ring")
        .property("ringColor", &Ring::ringColor)(metadata(MarkerKey::Accordion, AccordionAttribute("Look")))
        .property("ringWidth", &Ring::ringWidth)(
            metadata(MarkerKey::Accordion, AccordionAttribute("Look")),
            metadata(MarkerKey::MinMaxRange, MinMaxRangeAttribute(0.01f, "MaxRingWidth")))
        .property("ringR", &Ring::ringR)(metadata(MarkerKey::Accordion, AccordionAttribute("Shape")))
        .property("Theta", &Ring::Theta)(metadata(MarkerKey::Accordion, AccordionAttribute("Shape")))
        .property("ThetaScale", &Ring::ThetaScale)(
            metadata(MarkerKey::Accordion, AccordionAttribute("Shape")),
            metadata(MarkerKey::Message,
                     MessageAttribute("Angle step of the drawn circle, in radians.", MessageTypes::Info)))
        .method("OnValidate", &Ring::Re_Set_Ring)
        .method("Re_Set_Ring", &Ring::Re_Set_Ring)
        .method("MaxRingWidth", [](Ring& r) { return r.ringR; });
    TypeRegistry::Add<Ring>();

    // Only RotateNum and CoreDisplacement are registered as writable; the other properties, such
    // as isGameOver and Level, are there to be watched.
    registration::class_<GameManager>("Tamarow.Quennel2_Velloran.GameManager")
        .property_readonly("CoreNum", &GameManager::CoreNum)(metadata(MarkerKey::LumoraHeader, LumoraHeaderAttribute()))
        .property_readonly("ThemeColorID", &GameManager::ThemeColorID)
        .property_readonly("FailTime", &GameManager::FailTime)
        .property_readonly("isBlackMode", &GameManager::isBlackMode)
        .property_readonly("playerCanShoot", &GameManager::playerCanShoot)
        .property_readonly("isGameOver", &GameManager::isGameOver)
        .property_readonly("Level", &GameManager::Level)
        .property("RotateNum", &GameManager::RotateNum)
        .property("CoreDisplacement", &GameManager::CoreDisplacement);
    TypeRegistry::Add<GameManager>();

    // All five properties are writable and carry no markers.
    registration::class_<ColorManager>("Tamarow.Quennel2_Velloran.ColorManager")
        .property("BackgroundColor", &ColorManager::BackgroundColor)
        .property("SuccessColor", &ColorManager::SuccessColor)
        .property("FailColor", &ColorManager::FailColor)
        .property("UnlockColor", &ColorManager::UnlockColor)
        .property("BlackMode", &ColorManager::BlackMode);
    TypeRegistry::Add<ColorManager>();
  });
}

}  // namespace Tamarow::Quennel2_Velloran
