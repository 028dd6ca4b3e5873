/*
 * Fills the content tables from their JSON sources when a Catalogue is constructed. For most
 * tables, Load turns each row into a record through the Read overload for its type and adds it
 * together with its source, so later checks can point back to the row. Items and ground features
 * have loaders of their own, because items receive ids and features are created by class. The
 * order of loading matters: item names resolve to ids only once LoadItems has published them, and
 * features are read against the loaded grounds. Checks over the whole catalogue come last.
 */
#include "content/catalogue/catalogue.h"

#include "content/catalogue/table_row.h"
#include "content/entities/entity_classes.h"
#include "content/worldgen/feature_classes.h"

namespace qeld {

using engine::JsonView;

namespace {

template <class Asset>
void ReadDescription(TableRow& row, Asset& asset) {
    row.Require("description", asset.description);
    row.Require("docs", asset.docs);
}

// Resolves the drop's name to an item id while the row is being read, so it works only after
// LoadItems has set the ids.
template <class Asset>
void ReadDrop(TableRow& row, Asset& asset) {
    row.Read("dropItem", asset.dropItem);
    row.Read("dropAmount", asset.dropAmount);
    row.Read("yieldUpgradeName", asset.yieldUpgradeName);
    asset.dropItemId = StringIds::GetItemId(asset.dropItem);
    // An empty name means no drop and passes whatever the id. A name that is given must resolve to
    // an id of 0 or more, or the mistake is reported on the dropItem field.
    row.Check(asset.dropItem.empty() || asset.dropItemId >= 0, "dropItem", "is no item");
}

void Read(TableRow& row, ItemSO& item) {
    row.Require("itemName", item.itemName);
    ReadDescription(row, item);
    row.Require("mesh", item.mesh);
    row.Read("iconRotation", item.iconRotation);
    row.Read("trackStats", item.trackStats);
    row.Read("trackTotalStats", item.trackTotalStats);
    row.Read("enabled", item.enabled);
    row.Require("priority", item.priority);
}

void Read(TableRow& row, EntitySO& entity) {
    row.Require("objectName", entity.objectName);
    row.Require("className", entity.className);
    entity.entityClass = FindEntityClass(entity.className);
    ReadDescription(row, entity);
    ReadDrop(row, entity);
    row.Require("color", entity.color);
    row.Require("meshes", entity.meshes);
    row.Read("gooMeshes", entity.gooMeshes);
    row.Require("harvestSound", entity.harvestSound);
    row.Read("placeableOn", entity.placeableOn);
    row.Read("verticalGrowth", entity.verticalGrowth);
    row.Read("meanGrowTime", entity.meanGrowTime);
    row.Read("growTimeDeviationPercent", entity.growTimeDeviationPercent);
    row.Read("randomRotation", entity.randomRotation);
    row.Read("canHaveCompanion", entity.canHaveCompanion);
    row.Read("canBeSwapped", entity.canBeSwapped);
    row.Read("canBePlanted", entity.canBePlanted);
    row.Read("canBeOverplanted", entity.canBeOverplanted);
    row.Read("canBeWeird", entity.canBeWeird);
    row.Read("cost", entity.cost);
}

void Read(TableRow& row, GroundSO::GroundDecoration& decoration) {
    row.Require("mesh", decoration.mesh);
    row.Read("wetMeshes", decoration.wetMeshes);
    row.Require("probability", decoration.probability);
    row.Read("top", decoration.top);
    row.Read("sides", decoration.sides);
    row.Read("randomRotation", decoration.randomRotation);
    row.Read("fixedRotation", decoration.fixedRotation);
    // Without the field, the decoration keeps its default face. The names have to stay in step
    // with the values of FaceDirection.
    if (const JsonView face = row.Field("face"); face.Exists())
        decoration.face = face.AsEnum<FaceDirection>({"North", "South", "East", "West", "Top"});
}

void Read(TableRow& row, GroundSO& ground) {
    row.Require("objectName", ground.objectName);
    ReadDescription(row, ground);
    ReadDrop(row, ground);
    row.Read("controller", ground.controller);
    row.Require("maxHardness", ground.maxHardness);
    row.Require("stability", ground.stability);
    row.Read("allowedToPlaceManually", ground.allowedToPlaceManually);
    row.Read("autodestroyWhenDugBeside", ground.autodestroyWhenDugBeside);
    row.Read("isTillable", ground.isTillable);
    row.Read("isPushable", ground.isPushable);
    row.Read("yieldMultiplierForGrowables", ground.yieldMultiplierForGrowables);
    row.Read("matchSurroundingGroundColor", ground.matchSurroundingGroundColor);
    row.Read("isWhitelistedToSpreadGroundColor", ground.isWhitelistedToSpreadGroundColor);
    row.Read("moreVisibleCavein", ground.moreVisibleCavein);
    row.Require("colorGradient", ground.colorGradient);
    row.Require("digSound", ground.digSound);
    // The record is created in place at the end of the vector and filled through the reference.
    // That reference is used for this one row only, as the next emplace_back may move the
    // elements.
    row.ReadRows("decorations", [&](TableRow& entry) { Read(entry, ground.decorations.emplace_back()); });
}

void Read(TableRow& row, HatSO& hat) {
    row.Require("hatName", hat.hatName);
    row.Require("className", hat.className);
    row.Require("hatMesh", hat.hatMesh);
    row.Read("subMeshMaterials", hat.subMeshMaterials);
    row.Read("isGolden", hat.isGolden);
    row.Read("preventWrapping", hat.preventWrapping);
    row.Read("preventHover", hat.preventHover);
    row.Read("rotateDroneToMove", hat.rotateDroneToMove);
    row.Read("droneFlyHeight", hat.droneFlyHeight);
    row.Read("hidden", hat.hidden);
}

void Read(TableRow& row, LeaderboardSO& board) {
    row.Require("leaderboardName", board.leaderboardName);
    row.Require("steamLeaderboardName", board.steamLeaderboardName);
    row.ReadChoice("leaderboardType", board.leaderboardType,
                   {"none", "simulation", "reset", "farm_resources"});
    row.ReadChoice("contentGroup", board.contentGroup, {"base", "underground"});
    row.Read("startItems", board.startItems);
    row.Read("goalItems", board.goalItems);
    row.Read("everythingUnlocked", board.everythingUnlocked);
    row.Read("singleDrone", board.singleDrone);
    row.Read("fullyGenerateUnderground", board.fullyGenerateUnderground);
    row.Read("whitelistedGroundFeatureUnlocks", board.whitelistedGroundFeatureUnlocks);
    row.Read("pretendedFeatureChunks", board.pretendedFeatureChunks);
    row.Read("pretendedChunkDepths", board.pretendedChunkDepths);
}

// AsEnum yields the position of the name in its list, which then indexes PLATFORMS: "Linux" is at
// position 2, and PLATFORMS[2] is EPlatform::Linux. The two lists must therefore keep the same
// order and length, while the numeric values of EPlatform do not matter.
EPlatform PlatformOf(const JsonView& name) {
    constexpr std::array PLATFORMS{EPlatform::Windows, EPlatform::Mac, EPlatform::Linux, EPlatform::Android,
                                   EPlatform::IPhonePlayer};
    return PLATFORMS[name.AsEnum<std::size_t>({"Windows", "Mac", "Linux", "Android", "IPhonePlayer"})];
}

void ReadLevels(TableRow& row, UnlockSO& research) {
    row.Require("unlockCost", research.unlockCost);
    row.Read("multiUnlockCost", research.multiUnlockCost);
    row.Read("multiUnlockFactor", research.multiUnlockFactor);
    row.Read("maxUnlockLevel", research.maxUnlockLevel);
    row.Read("multiUnlockDescr", research.multiUnlockDescr);
    row.ReadChoice("multiUnlockDescrMode", research.multiUnlockDescrMode,
                   {"None", "AdditivePercent", "GridSize", "Megafarm", "Per10Seconds", "Additive"});
    row.Read("additivePercentStart", research.additivePercentStart);
    row.Read("additivePercentFactor", research.additivePercentFactor);
}

void Read(TableRow& row, UnlockSO& research) {
    row.Require("unlockName", research.unlockName);
    ReadDescription(row, research);
    ReadLevels(row, research);
    row.Read("mesh", research.mesh);
    row.Read("iconRotation", research.iconRotation);
    row.Read("gainResource", research.gainResource);
    row.Read("displayCode", research.displayCode);
    row.Read("unlocks", research.unlocks);
    row.Read("unlockedHat", research.unlockedHat);
    row.Read("parentUnlock", research.parentUnlock);
    row.Read("order", research.order);
    row.Read("enabled", research.enabled);
    row.ReadChoice("contentGroup", research.contentGroup, {"base", "underground"});
    // Assigned only when the row has the field, so a record without it keeps its default
    // requirement. Once present, the name and the level are both read from it.
    if (const JsonView requirement = row.Field("additionalUnlockRequirement"); requirement.Exists())
        research.additionalUnlockRequirement = {requirement["unlockName"].As<std::string>(),
                                                requirement["level"].As<int>()};
    for (const JsonView& name : row.Field("unwantedPlatforms").Items())
        research.unwantedPlatforms.push_back(PlatformOf(name));
}

void Read(TableRow& row, DroneSO& drone) {
    row.Require("actionZCurve", drone.actionZCurve);
    row.Require("flipZCuve", drone.flipZCuve);
    row.Require("printZCurve", drone.printZCurve);
    row.Require("printXCurve", drone.printXCurve);
    row.Require("printRotationCurve", drone.printRotationCurve);
    row.Require("petMoveXYCurve", drone.petMoveXYCurve);
    row.Require("petMoveZCurve", drone.petMoveZCurve);
    row.Require("extraPrintWidth", drone.extraPrintWidth);
    row.Require("characterPrintWidth", drone.characterPrintWidth);
    row.Require("charactersAtMaxPrintWidth", drone.charactersAtMaxPrintWidth);
}

// Read is chosen by the type of the record. Its overloads stand above this template so that lookup
// finds them here; one for a new record type belongs there too. Finish has to follow Read, when
// the fields have been taken from the row.
template <class Asset>
Asset ReadRecord(const JsonView& source) {
    Asset asset;
    TableRow row(source);
    Read(row, asset);
    row.Finish();
    return asset;
}

template <class Asset>
void Load(AssetTable<Asset>& table) {
    for (const JsonView& source : table.Rows()) {
        const auto asset = ReadRecord<Asset>(source);
        // The record is copied into the table rather than moved, so the name taken from it is
        // intact whichever argument is evaluated first. A second record with the same name makes
        // Add fail on this row.
        table.Add(std::string(asset.ScriptName()), std::make_unique<Asset>(asset), source);
    }
}

// An item's id is its place in the order of priority.
void LoadItems(AssetTable<ItemSO>& table) {
    std::vector<JsonView> sources = table.Rows();
    // Sorted before anything is added, so the ids, the names and the table's own order agree. Rows
    // of equal priority keep their order in the file: priorities 2, 1, 2 for A, B, C give B id 0,
    // A id 1 and C id 2. The priority is read from the raw row, as no record exists yet.
    std::ranges::stable_sort(sources, {},
                             [](const JsonView& source) { return source["priority"].As<float>(); });
    std::vector<std::string> names;
    for (const JsonView& source : sources) {
        auto item = std::make_unique<ItemSO>(ReadRecord<ItemSO>(source));
        // The number of names so far is the next free id, so this must run before the push_back
        // below; the first item gets 0.
        item->itemId = static_cast<int>(names.size());
        names.push_back(item->itemName);
        // The name comes from the list, not from the item, which is being moved away in the same
        // call.
        table.Add(names.back(), std::move(item), source);
    }
    // Called only for its failure: an item known by name in the code but absent from the table
    // stops the load before any ids are published.
    for (std::string_view known : StringIds::KNOWN_ITEMS)
        table.Require(known);
    // The position in this list is the id, which is what ReadDrop later looks up for entities and
    // grounds.
    StringIds::SetItemIds(names);
}

// Does not go through ReadRecord, because CreateFeature returns an object owned through its base
// type instead of a plain record. The grounds must already be loaded, since each row is given that
// table to read against.
void LoadFeatures(AssetTable<GroundFeature>& table, const AssetTable<GroundSO>& grounds) {
    for (const JsonView& source : table.Rows()) {
        FeatureRow row(source, grounds);
        std::unique_ptr<GroundFeature> feature = CreateFeature(row);
        row.Finish();
        // Copied first, since the feature is moved into the table by the next call and its name
        // could no longer be reached through the pointer.
        const std::string name = feature->name;
        table.Add(name, std::move(feature), source);
    }
    // Changes only the order that All gives; finding by name and the stored sources are
    // unaffected. Features that neither run before the other stay in file order.
    table.Sort(&GroundFeature::RunsBefore);
}

} // namespace

// The initialisers hand each table its source, and their rows are turned into records only in the
// body. The drone is the exception: it is a single record without a table and is read right here,
// before any item has an id, which works because its Read looks up no item.
Catalogue::Catalogue(const TableSource& source)
    : items(source("items")),
      entities(source("entities")),
      grounds(source("grounds")),
      hats(source("hats")),
      leaderboards(source("leaderboards")),
      unlocks(source("unlocks")),
      features(source("ground_features")),
      drone(ReadRecord<DroneSO>(source("drone"))) {
    // Items come first, because every other table names them.
    LoadItems(items);
    Load(entities);
    Load(grounds);
    Load(hats);
    Load(leaderboards);
    Load(unlocks);
    // Comes after the grounds, whose finished table the feature rows receive.
    LoadFeatures(features, grounds);
    // Both checks take the whole catalogue, so they run once every table is filled.
    CheckFarmContent(*this);
    CheckResearchTree(*this);
}

} // namespace qeld
