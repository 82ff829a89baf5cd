#pragma once
// The panel toolkit's model: panels (drop areas with an Id) and draggable objects, kept by one
// manager per scene on the object named "DDM", with which object lies in which panel and,
// optionally, positions and panel contents saved in the settings store.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/process_statics.h"

namespace pw {
class Canvas;
}

namespace pw::game {

class PanelSettings;
class ObjectSettings;

class DragDropManager : public Component {
 public:
  enum class Platforms { PC = 0, Mobile = 1 };
  enum class DragModes { ChangeToMousePos = 0, DoNotChange = 1 };

  Platforms TargetPlatform = Platforms::PC;
  static inline Ref<DragDropManager> DDM;  // the scene's manager
  PW_PROCESS_STATICS(DDM)
  std::vector<Ref<PanelSettings>> AllPanels;
  std::vector<Ref<ObjectSettings>> AllObjects;
  std::vector<Ref<ObjectSettings>> ObjectsOrder;
  Ref<Canvas> FirstCanvas;   // the objects' canvas
  Ref<Canvas> SecondCanvas;  // the drag layer
  bool SaveStates = false;
  DragModes DraggingModes = DragModes::ChangeToMousePos;
  std::vector<std::string> IdManager;  // per panel: the Id of the object it holds, "" when empty

  void Awake() override;
  void Start() override;
  void Init();
  void OrderObjects();
  void SetupDefaultPanel(int k);
  void LoadSavedPositions();
  void SetPanelObject(int panelIndex, const std::string& objectId);

  static void Reset();
  static std::string GetPanelObject(const std::string& panelId);
  static std::string GetObjectPanel(const std::string& objectId);
  static std::vector<std::string> GetPanelObjects(const std::string& panelId);

  // Whether a panel's rectangle contains a world position taken as a screen point.
  static bool PanelContains(const PanelSettings& panel, Vec3 worldPosition);
};

}  // namespace pw::game
