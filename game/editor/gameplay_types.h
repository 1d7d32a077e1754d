#pragma once
// Registers the inspectable gameplay components as the module "Tamarow.Quennel2_Velloran".
namespace Tamarow::Quennel2_Velloran {

void RegisterGameplayTypes();

}  // namespace Tamarow::Quennel2_Velloran
