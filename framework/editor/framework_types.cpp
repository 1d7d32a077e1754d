/*
 * Describes the inspectable value types, marker enums and effect components to RTTR inside one
 * callback given to TypeRegistry::RegisterModule. Each component gets a class_ block with its
 * properties, methods and markers, followed by TypeRegistry::Add for the same type. The strings
 * are the names that lookups and markers use at run time, so renaming one means changing each
 * marker that refers to it. The compiler does not check these links.
 */
#include "framework/editor/framework_types.h"

#include <rttr/registration>

#include "engine/core/math.h"
#include "framework/editor/editor_markers.h"
#include "framework/editor/type_registry.h"
#include "framework/effects/auto_rotate.h"
#include "framework/effects/auto_stretch_sprite.h"
#include "framework/effects/blending_effect.h"
#include "framework/effects/skybox_rotater.h"

namespace LumoraEngine::Utils {

using namespace LumoraEngine::Attributes;

void RegisterFrameworkTypes() {
  TypeRegistry::RegisterModule("LumoraEngine, Version=1.0", [] {
    using rttr::metadata;
    using rttr::registration;
    // The registered name differs from the C++ type: "LumoraEngine.Color" is qe::Color, not the
    // separate struct LumoraEngine::Color. The as_object policy makes RTTR create the value
    // itself, where its default would be a shared_ptr to it.
    registration::class_<qe::Color>("LumoraEngine.Color")
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("r", &qe::Color::r)
        .property("g", &qe::Color::g)
        .property("b", &qe::Color::b)
        .property("a", &qe::Color::a);
    registration::class_<qe::Vec2>("LumoraEngine.Vector2")
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("x", &qe::Vec2::x)
        .property("y", &qe::Vec2::y);
    registration::class_<qe::Vec3>("LumoraEngine.Vector3")
        .constructor<>()(rttr::policy::ctor::as_object)
        .property("x", &qe::Vec3::x)
        .property("y", &qe::Vec3::y)
        .property("z", &qe::Vec3::z);
    // These strings tie enum values to text for RTTR. The marker JSON in object_properties.cpp has
    // its own switch and conditionals for the same names, so a new enumerator needs an entry in
    // both places.
    registration::enumeration<InspectorButtonLocations>("LumoraEngine.Attributes.InspectorButtonLocations")(
        rttr::value("Top", InspectorButtonLocations::Top), rttr::value("Right", InspectorButtonLocations::Right),
        rttr::value("Bottom", InspectorButtonLocations::Bottom), rttr::value("Left", InspectorButtonLocations::Left));
    registration::enumeration<MessageTypes>("LumoraEngine.Attributes.MessageTypes")(
        rttr::value("Info", MessageTypes::Info), rttr::value("Warning", MessageTypes::Warning),
        rttr::value("Error", MessageTypes::Error));
    registration::enumeration<PopupValueTypes>("LumoraEngine.Attributes.PopupValueTypes")(
        rttr::value("String", PopupValueTypes::String), rttr::value("StoredPref", PopupValueTypes::StoredPref),
        rttr::value("Method", PopupValueTypes::Method));
    registration::enumeration<MemberTypes>("LumoraEngine.Attributes.MemberTypes")(
        rttr::value("Field", MemberTypes::Field), rttr::value("Property", MemberTypes::Property),
        rttr::value("Method", MemberTypes::Method));

    // These properties go through getters and setters, so a write by name runs the setter's code.
    // LumoraHeaderAttribute() copies the documentation address while this block runs, so a later
    // change to DocUrlSetting() does not reach the stored marker. Accordion titles are repeated
    // per property and must be spelled alike to name the same section. "OnValidate" must keep
    // exactly this name, because SetPropertyValue looks it up by that text after each successful
    // write.
    registration::class_<BlendingEffect>("LumoraEngine.BlendingEffect")
        .property("enabled", &BlendingEffect::IsOn, &BlendingEffect::SetOn)
        .property("Amount", &BlendingEffect::Amount, &BlendingEffect::SetAmount)(
            metadata(MarkerKey::LumoraHeader, LumoraHeaderAttribute()),
            metadata(MarkerKey::Accordion, AccordionAttribute("Blending")))
        .property("MinBlendingValue", &BlendingEffect::MinBlendingValue,
                  &BlendingEffect::SetMinBlendingValue)(metadata(MarkerKey::Accordion, AccordionAttribute("Blending")))
        .property("MaxBlendingValue", &BlendingEffect::MaxBlendingValue,
                  &BlendingEffect::SetMaxBlendingValue)(metadata(MarkerKey::Accordion, AccordionAttribute("Blending")))
        .property("EdgeSharpness", &BlendingEffect::EdgeSharpness, &BlendingEffect::SetEdgeSharpness)(
            metadata(MarkerKey::Accordion, AccordionAttribute("Shader")),
            metadata(MarkerKey::Message,
                     MessageAttribute("At least 1: the inspector raises smaller values.", MessageTypes::Info)))
        .property("SeeThroughness", &BlendingEffect::SeeThroughness,
                  &BlendingEffect::SetSeeThroughness)(metadata(MarkerKey::Accordion, AccordionAttribute("Shader")))
        .property("Distortion", &BlendingEffect::Distortion,
                  &BlendingEffect::SetDistortion)(metadata(MarkerKey::Accordion, AccordionAttribute("Shader")))
        .property("MainTexture", &BlendingEffect::MainTexture,
                  &BlendingEffect::SetMainTexture)(metadata(MarkerKey::Accordion, AccordionAttribute("Textures")))
        .property("NormalTexture", &BlendingEffect::NormalTexture,
                  &BlendingEffect::SetNormalTexture)(metadata(MarkerKey::Accordion, AccordionAttribute("Textures")))
        .method("OnValidate", &BlendingEffect::OnValidate);
    TypeRegistry::Add<BlendingEffect>();

    // The properties are bound straight to data members, so a write stores the value without a
    // setter. The VisibleIf marker on "speed" names "rotate" as text, which is why it may come
    // before that property is registered. Its last argument, false, leaves the condition not
    // negated.
    registration::class_<AutoRotate>("LumoraEngine.AutoRotate")
        .property("rotation", &AutoRotate::rotation)
        .property("speed", &AutoRotate::speed)(
            metadata(MarkerKey::VisibleIf, VisibleIfAttribute("rotate", MemberTypes::Field, false)))
        .property("rotate", &AutoRotate::rotate);
    TypeRegistry::Add<AutoRotate>();

    // The button marker holds only the text "ToggleSkyboxRotation", which serves as both method
    // name and label. It has to match the name given to .method() below, or a lookup by that name
    // finds nothing.
    registration::class_<SkyboxRotater>("LumoraEngine.SkyboxRotater")
        .property("RotationPerSecond", &SkyboxRotater::RotationPerSecond)(
            metadata(MarkerKey::InspectorButton,
                     InspectorButtonAttribute("ToggleSkyboxRotation", InspectorButtonLocations::Bottom)))
        .property("rotate", &SkyboxRotater::rotate)
        .property("SkyTexture", &SkyboxRotater::SkyTexture, &SkyboxRotater::SetSkyTexture)
        .method("ToggleSkyboxRotation", &SkyboxRotater::ToggleSkyboxRotation);
    TypeRegistry::Add<SkyboxRotater>();

    // Resize has no button marker here, but registering it lets InvokeMethod find it by name.
    registration::class_<AutoStretchSprite>("LumoraEngine.AutoStretchSprite")
        .property("ExecuteOnUpdate", &AutoStretchSprite::ExecuteOnUpdate)
        .method("Resize", &AutoStretchSprite::Resize);
    TypeRegistry::Add<AutoStretchSprite>();
  });
}

}  // namespace LumoraEngine::Utils
