// The module screens' one seam onto the shared engine.
export {
  MODULES,
  moduleAffiche,
  champParCle,
  type ModuleDefinition as Module,
  type Champ,
  type Indicateur,
} from "../engine/catalogue";
export * from "./moteur-provisoire";
