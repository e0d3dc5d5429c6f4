// The celebrations' scene content: three colourful firework effects and the puff of a tapped
// picture as node templates built in code, the firework sound, and builders that games call
// from their scene content for a fireworks node and for falling pictures.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {
class Node;
class NodeTemplate;
}  // namespace Engine

namespace Pebblix::Minigames {

class FallingDownAnimation;
class FireworksController;

constexpr const char* kFireworkTemplatePaths[] = {"Prefabs/Celebrations/firework-peony",
                                                  "Prefabs/Celebrations/firework-ring",
                                                  "Prefabs/Celebrations/firework-willow"};
constexpr const char* kMagicPoofTemplatePath = "Prefabs/Celebrations/magic-poof";
constexpr const char* kFireworkClipPath = "Sounds/fx/firework";

// Registers the four templates in the asset catalog; safe to call again.
void RegisterCelebrationTemplates();
std::vector<std::shared_ptr<Engine::NodeTemplate>> FireworkTemplates();
std::shared_ptr<Engine::NodeTemplate> MagicPoofTemplate();
// What a scene that celebrates prepares ahead: the firework sound and the sparkle picture.
std::vector<std::string> CelebrationAssets();

// A node "name" under `parent` with a FireworksController holding every firework effect, the
// firework sound and these positions (local to the node).
FireworksController* MakeFireworks(Engine::Node* parent, const std::string& name, std::vector<Engine::Vec3> positions);
// An inactive picture under `container` that falls when activated and puffs when tapped.
FallingDownAnimation* MakeFallingPicture(Engine::Node* container, const std::string& name,
                                         const std::string& spritePath, Engine::Vec2 position, Engine::Vec2 size);

}  // namespace Pebblix::Minigames
