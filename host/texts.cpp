/*
 * Looks up English user interface texts by resource key in one constant table. A caller passes a
 * key and gets back a view of the text, or an empty optional when the table lacks the key. Nothing
 * is filled in on the way: a text with a conversion such as `%ls` or `%d` comes back as a pattern,
 * and putting the arguments in is left to the caller. There is no state besides the table, which
 * is not changed once it is built, so calls may come in any order.
 */
#include "host/texts.h"

#include <unordered_map>

namespace host {

// The table is built on the first call and kept until the program ends; the language makes that
// first construction happen once even when several threads arrive together. Keys and texts are
// views of string literals, which live as long as the program, so a returned view stays valid
// after the call. An entry made from a temporary string would break that. Keys must be unique,
// since the map keeps one entry for equal keys. A conversion in a text must go on matching the
// arguments given for it: `%d found` needs an integer, and changing it to `%s` would no longer fit
// that argument.
std::optional<std::u16string_view> englishText(std::u16string_view key) {
  // One line for each key.
  // clang-format off
  static const std::unordered_map<std::u16string_view, std::u16string_view> kTexts = {
      // Start and drawing set-up
      {u"strKyCadErrCantLoadModule", u"The module %ls cannot be loaded."},
      {u"strDefault3DViewName", u"3D view"},

      // Commands and views
      {u"strCmdInsertSection", u"Insert section"},
      {u"strCmdInsertBlockRef", u"Insert background drawing"},
      {u"strCmdInsertRasterImg", u"Insert background image"},
      {u"strCmdCalibrateRasterImg", u"Calibrate background image"},

      // Views
      {u"strDefaultSectionName", u"Section"},

      // Command input
      {u"strCommand", u"Command:"},
      {u"strCommandCancelled", u"*Cancel*"},
      {u"strCommandError", u"The command has failed:"},
      {u"strCommandExecute_Caption", u"Command"},
      {u"strCommandEndCommand", u"Finish"},
      {u"strCommandCancelCommand", u"Cancel"},
      {u"strCmdQuickZoomIn", u"Zoom in"},
      {u"strCmdQuickZoomOut", u"Zoom out"},
      {u"strCmdQuickZoomWindow", u"Zoom to a window"},
      {u"strCmdZoom_GetFirstPnt", u"Specify the first corner:"},
      {u"strCmdZoom_GetSecondPnt", u"Specify the opposite corner:"},
      {u"strCmdGetString_RequiredNoEmptyString", u"A text is needed."},
      {u"strCmdGetKeywords_RequiredValidOpt", u"Enter one of the options."},
      {u"strCmdGetInt_RequiredValidInt", u"A whole number is needed."},
      {u"strCmdGetInt_RequiredValidIntOpt", u"A whole number or one of the options is needed."},
      {u"strCmdGetReal_RequiredValidReal", u"A number is needed."},
      {u"strCmdGetReal_RequiredValidRealOpt", u"A number or one of the options is needed."},
      {u"strCmdGetColor_RequiredValidColor", u"A colour is needed."},
      {u"strCmdGetColor_RequiredValidColorOpt", u"A colour or one of the options is needed."},
      {u"strCmdGetAngle_RequiredValidAngle", u"An angle is needed."},
      {u"strCmdGetAngle_RequiredValidAngleOpt", u"An angle or one of the options is needed."},
      {u"strCmdGetPnt_RequiredValidPnt", u"A point is needed."},
      {u"strCmdGetPnt_RequiredValidPntOpt", u"A point or one of the options is needed."},
      {u"strCmdGetPnt_OutsideLimits", u"The point lies outside the drawing limits."},
      {u"strCmdGetPntOrReal_RequiredNumDistTwoPnt", u"A distance or two points are needed."},
      {u"strCmdGetPntOrReal_RequiredNumDistTwoPntOpt", u"A distance, two points or one of the options are needed."},
      {u"strCmdGetPntOrReal_RequiredNumDistSecondPnt", u"A distance or a second point is needed."},
      {u"strCmdGetPntOrReal_RequiredNumDistSecondPntOpt", u"A distance, a second point or one of the options is needed."},
      {u"strCmdGetPntOrReal_MustBeNoZeroValue", u"The value must not be zero."},
      {u"strCmdGetPntOrReal_MustBeNotNegativeValue", u"The value must not be negative."},
      {u"strCmdSelects_GetPnt", u"Specify a point:"},
      {u"strCmdGripStretch_GetPnt", u"Specify the stretch point or type a distance:"},
      {u"strCmdGripStretch_Caption", u"Stretch"},
      {u"strCmdGripStretch_InvaliSelectedPoint", u"The point lies between two levels. Pick a point on a level."},
      {u"strCmdSelects_SelectElements", u"Select objects:"},
      {u"strCmdSelects_GetFirstCorner", u"Specify the first corner:"},
      {u"strCmdSelects_GetOppositeCorner", u"Specify the opposite corner:"},
      {u"strCmdSelects_GetFenceFirstPnt", u"Specify the first fence point:"},
      {u"strCmdSelects_GetFenceNextPnt", u"Specify the next fence point or [Undo]:"},
      {u"strCmdSelects_GetPolygonFirstPnt", u"Specify the first point of the polygon:"},
      {u"strCmdSelects_GetLineEndPnt", u"Specify the end point of the line or [Undo]:"},
      {u"strCmdSelects_InvalidPolygonPnt", u"The polygon must not cross itself."},
      {u"strCmdSelects_NotYetImplemented", u"This option is not available."},
      {u"strCmdSelects_NumberOfFoundEntities", u"%d found"},
      // View commands and editing aids
      {u"strCommandExecute_PressESC", u"Press Esc or Enter to end."},
      {u"strCmdUCSGlobalInvalidView", u"The world coordinate system can be set in a level view or a 3D view only."},
      {u"strCmdUCSByThreePointInvalidView", u"A coordinate system by three points can be set in a 3D view only."},
      {u"strCmdUCSByPlaneInvalidView", u"A coordinate system by a plane can be set in a level view or a 3D view only."},
      {u"strCmdUCSByZAxisInvalidView", u"The origin can be moved along the Z axis in a 3D view only."},
      {u"strCmdUCSByZAxisInvalidUCS", u"The origin can be moved along the Z axis only while the working plane is horizontal."},
      {u"strCmdRefSysByThreePoints_GetOrigin", u"Origin:"},
      {u"strCmdRefSysByThreePoints_GetPntOnPositiveXaxis", u"Point on the positive X axis, or Enter to keep it:"},
      {u"strCmdRefSysByThreePoints_GetPntOnPositiveYaxis", u"Point on the positive Y side of the XY plane, or Enter to keep it:"},
      {u"strCmdRefSysByPlane_GetOrigin", u"Origin:"},
      {u"strCmdRefSysByPlane_GetPntOnPositiveXaxis", u"Point on the positive X axis, or Enter to keep it:"},
      {u"strCmdRefSysByZaxis_GetOrigin", u"Origin:"},
      {u"strCmdRefSysByZaxis_GetPntOnZaxis", u"Point on the Z axis, or its height above the origin:"},

      // Networks
      {u"strCmdDeleteLevel_Caption", u"Delete level"},
      {u"strCmdDeleteLevel_AskConfirmation", u"Delete the level and everything on it?"},
      {u"strCmdDeleteLevel_MultiLevelPipeChainDetect", u"The level cannot be deleted: a duct runs from it to another level."},
      {u"strJoinPipeChain_InconsistentPointPlacement", u"The ducts cannot be joined without twisting them."},
      {u"strCmdCreatePipeChain_GetFirstPoint", u"Specify the start of the duct:"},
      {u"strCmdCreatePipeChain_GetNextPoint", u"Specify the next point, or its distance along the duct:"},
      {u"strCmdCreatePipeChain_InconsistentNetworkElementDetect", u"The duct cannot be joined to what lies there."},
      {u"strCmdCreatePipeChain_InvalidSegmentLength", u"The segment is too short for its fittings."},
      {u"strCmdCreatePipeChain_InconsistentPointPlacement", u"The duct cannot turn that way there."},
      {u"strCmdCreatePipeChain_InconsistentPointPlacementAskSplitPipeChain", u"The duct cannot turn that way there. End it here and start a new one?"},
      {u"strCmdCreatePipeChain_NotAllowedVerticalTrackingView", u"Pick the point in the view that tracks vertically."},
      {u"strCmdCreatePipeChain_PipeChainOverlapDetect", u"The duct would overlap the one it starts from."},
      {u"strCmdCreatePipeChain_InvalidDistance", u"The distance is too short for the fittings."},
      {u"strCmdCreatePipeChain_DelLastSegment", u"Delete the last segment"},
      {u"strCmdCreatePipeChain_EndChain", u"End the duct"},
      {u"strCmdCreatePipeChain_GoToNextLevel", u"Go to level"},
      {u"strCmdCreatePipeChain_ToggleVerticalTracking", u"Track vertically"},
      {u"strCmdCreatePipeChain_ToggleHorizontalTracking", u"Track horizontally"},

      // HVACR networks
      {u"strDefaultNetworkStartNodeNetworkName", u"Network"},
      {u"strDefaultNetworkFanDescription", u"Fan"},
      {u"strDefaultNetworkPlenumDescription", u"Plenum"},
      {u"strDefaultAirDuctToolDescription", u"In-line element"},

      // Rooms
      {u"strInvalidRoomLabel", u"Invalid room"},
      {u"strNotAssignedRoomLabel", u"Not assigned"},
      {u"strInvalidFootprintLabel", u"Invalid footprint"},
  };
  // clang-format on
  const auto entry = kTexts.find(key);
  // The comparison is exact, including case: `strCommandEndCommand` gives "Finish", while
  // `strcommandendcommand` gives nothing. An unknown key is no error here and leaves the table as
  // it was, so the caller must test the optional before using it and choose its own fallback. The
  // text is wrapped in an optional explicitly so that both branches of the conditional have a
  // common type.
  return entry == kTexts.end() ? std::nullopt : std::optional(entry->second);
}

}  // namespace host
