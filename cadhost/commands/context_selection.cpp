// The command context's interactive selection: picks, boxes, windows, fences and polygons, and their keywords.

#include <cadhost/commands/command_context.h>
#include <cadhost/commands/messages.h>
#include <drawkit/database/database.h>
#include <drawkit/database/entity.h>
#include <drawkit/geometry/vector.h>

#include <algorithm>
#include <optional>

#include "cadhost/commands/selection_limits.h"
#include "cadhost/commands/trackers.h"

namespace {

// The order must match SelectionKeyword, because select casts the index of the matched word to it.
// Order also settles shared abbreviations: "C" finds Crossing before CPolygon, and "A" finds ALL
// before Add and Auto.
constexpr char16_t kSelectionKeywords[] =
    u"Window Last Crossing BOX ALL Fence WPolygon CPolygon Group Add Remove Multiple Previous Undo Auto Single";

// The values are positions in kSelectionKeywords, Crossing being 2 in both. A new keyword has to
// go into both at the same place, and into runKeyword.
enum class SelectionKeyword {
  kWindow,
  kLast,
  kCrossing,
  kBox,
  kAll,
  kFence,
  kWindowPolygon,
  kCrossingPolygon,
  kGroup,
  kAdd,
  kRemove,
  kMultiple,
  kPrevious,
  kUndo,
  kAuto,
  kSingle
};

// These fixed sets are what getPoint sees during a selection. The caller's options are not passed
// on to it; they steer merging and the end of the loop.
constexpr OdEd::Options kPickOptions = 0xC0000003;
constexpr OdEd::Options kCornerOptions = 0x3;
constexpr OdEd::Options kOppositeCornerOptions = 0xB;
constexpr OdEd::Options kNextVertexOptions = 0x80000003;
// A cross product no longer than this gives no plane: the two edges are taken as parallel, or one
// of them as having no length.
constexpr double kLeastNormal = 1e-10;

// Whether the edges from `a` to `b` and from `c` to `d` meet, in the plane.
bool segmentsMeet(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d) {
  const double tolerance = OdGeContext::gTol.equalPoint();
  // The sign tells on which side of the line the point lies; a value near 0 means on the line.
  const auto side = [](const OdGePoint2d& from, const OdGePoint2d& to, const OdGePoint2d& point) {
    return (to - from).crossProduct(point - from);
  };
  // A bounding box test, which shows that a point is on the edge only once its side value has put
  // it on the line.
  const auto isWithin = [&](const OdGePoint2d& from, const OdGePoint2d& to, const OdGePoint2d& point) {
    return std::min(from.x, to.x) - tolerance <= point.x && point.x <= std::max(from.x, to.x) + tolerance &&
           std::min(from.y, to.y) - tolerance <= point.y && point.y <= std::max(from.y, to.y) + tolerance;
  };
  const double d1 = side(c, d, a);
  const double d2 = side(c, d, b);
  const double d3 = side(a, b, c);
  const double d4 = side(a, b, d);
  // A true crossing needs the ends of each edge on opposite sides of the other. For (0,0)-(2,2)
  // and (0,2)-(2,0) the values are -4, 4, 4 and -4, so they meet.
  if (((d1 > tolerance && d2 < -tolerance) || (d1 < -tolerance && d2 > tolerance)) &&
      ((d3 > tolerance && d4 < -tolerance) || (d3 < -tolerance && d4 > tolerance))) {
    return true;
  }
  // Covers touching and overlapping edges, where an end lies on the other edge. They count as
  // meeting too, so callers must leave out edges that share a vertex.
  return (std::abs(d1) <= tolerance && isWithin(c, d, a)) || (std::abs(d2) <= tolerance && isWithin(c, d, b)) ||
         (std::abs(d3) <= tolerance && isWithin(a, b, c)) || (std::abs(d4) <= tolerance && isWithin(a, b, d));
}

// Whether a polygon stays simple with `vertex` added, and closed back to its first vertex.
bool keepsPolygonSimple(const OdArray<OdGePoint3d>& vertices, const OdGePoint3d& vertex) {
  // With the new vertex there are three at most, and a triangle cannot cross itself.
  if (vertices.size() < 3) return true;
  // The plane comes from the first edge and the first later edge not parallel to it. If the
  // vertices so far lie on one line, the new vertex supplies the direction; if that gives no plane
  // either, it is accepted.
  const OdGeVector3d firstEdge = vertices[1] - vertices[0];
  OdGeVector3d normal;
  for (std::size_t index = 2; index < vertices.size() && normal.length() <= kLeastNormal; ++index) {
    normal = firstEdge.crossProduct(vertices[index] - vertices[index - 1]);
  }
  if (normal.length() <= kLeastNormal) normal = firstEdge.crossProduct(vertex - vertices.back());
  if (normal.length() <= kLeastNormal) return true;

  // `u` and `v` are perpendicular unit vectors in the polygon's plane, with the first vertex as
  // origin. Projecting on them makes the test work for a polygon at any tilt and drops the new
  // vertex's offset from the plane.
  const OdGeVector3d u = firstEdge.normal();
  const OdGeVector3d v = normal.normal().crossProduct(u);
  std::vector<OdGePoint2d> flat;
  for (const OdGePoint3d& point : vertices) {
    flat.emplace_back((point - vertices[0]).dotProduct(u), (point - vertices[0]).dotProduct(v));
  }
  const OdGePoint2d added((vertex - vertices[0]).dotProduct(u), (vertex - vertices[0]).dotProduct(v));
  const std::size_t last = flat.size() - 1;
  // The new edge runs from the last vertex to the new one, the closing edge from there back to the first.
  for (std::size_t edge = 0; edge + 1 < last; ++edge) {
    if (segmentsMeet(flat[last], added, flat[edge], flat[edge + 1])) return false;
  }
  // Starts at 1 because the closing edge shares the first vertex with edge 0. With four vertices
  // it is tested against edges 1 and 2, and the new edge against 0 and 1.
  for (std::size_t edge = 1; edge < last; ++edge) {
    if (segmentsMeet(added, flat[0], flat[edge], flat[edge + 1])) return false;
  }
  return true;
}

}  // namespace

using cadhost::highlightLimit;

// One selection input: the set being built and the options as its keywords change them.
struct ExDbCommandContext::SelectionRun {
  ExDbCommandContext& context;
  // Starts as the caller's options. runKeyword and pick change this copy, and select reads it
  // after each cycle, so a keyword takes effect at once.
  OdEd::Options options;
  OdDbSelectionFilter* filter;
  OdDbSelectionSetPtr result;

  // Tells whether the merge reported a change; a null set counts as none. The current options go
  // along, so after Remove the next finds are merged with kSelectRemove set.
  bool merge(const OdDbSelectionSetPtr& found) {
    return found && context.merge(*result, options, *found, filter, &context);
  }
  bool controlHeld() const { return context.io_->getKeyState() & OdEdBaseIO::kControlIsDown; }

  // No keywords are offered here, so a word typed at a corner leaves getPoint as OdEdOtherInput
  // and ends up in select's handler for such text.
  OdGePoint3d askCorner(const char16_t* key, OdEd::Options cornerOptions) {
    return context.getPoint(cadhost::localized(key), cornerOptions, nullptr, {}, nullptr);
  }

  void selectWindow(OdDbSelectionMode mode) {
    // The corners are asked for in separate statements to fix their order: getPoint leaves the
    // first in lastPoint_, where it anchors a preview for the second.
    const OdGePoint3d first = askCorner(u"strCmdSelects_GetFirstCorner", kCornerOptions);
    const OdGePoint3d second = askCorner(u"strCmdSelects_GetOppositeCorner", kOppositeCornerOptions);
    const OdGePoint3d corners[] = {first, second};
    merge(context.selectByPoints(corners, mode));
  }

  void selectByVertices(bool polygon, OdDbSelectionMode mode) {
    // The preview holds a pointer to this array. The array is therefore declared first, so that it
    // outlives the preview variable, and each change to it is followed by invalidate().
    OdArray<OdGePoint3d> vertices;
    OdSmartPtr<cadhost::PolylineSelectionTracker> preview;
    if (polygon) {
      preview = drawkit::create<cadhost::PolygonSelectionTracker>(&vertices);
    } else {
      preview = drawkit::create<cadhost::PolylineSelectionTracker>(&vertices);
    }
    const OdString nextPrompt =
        cadhost::localized(polygon ? u"strCmdSelects_GetLineEndPnt" : u"strCmdSelects_GetFenceNextPnt");
    for (;;) {
      // Also reached when Undo has removed the only vertex; the request then starts over with the
      // first point.
      if (vertices.empty()) {
        vertices.append(askCorner(polygon ? u"strCmdSelects_GetPolygonFirstPnt" : u"strCmdSelects_GetFenceFirstPnt",
                                  kCornerOptions));
        preview->invalidate();
        continue;
      }
      OdGePoint3d vertex;
      try {
        // Undo is the one keyword offered, so the handler need not look at which keyword arrived.
        // The array has at least one vertex here, which makes the removal valid.
        vertex = context.getPoint(nextPrompt, kNextVertexOptions, nullptr, u"Undo", preview.get());
      } catch (const OdEdKeyword&) {
        vertices.removeAt(vertices.size() - 1);
        preview->invalidate();
        continue;
      } catch (const OdEdEmptyInput&) {
        break;
      }
      // Only polygons are tested; a fence may cross itself. A refused vertex is not stored, and
      // the next one is asked for from the same list.
      if (polygon && !keepsPolygonSimple(vertices, vertex)) {
        context.putError(cadhost::localized(u"strCmdSelects_InvalidPolygonPnt"));
        continue;
      }
      vertices.append(vertex);
      preview->invalidate();
    }
    // A polygon needs three vertices and a fence two; with fewer, the input ends and selects
    // nothing.
    if (vertices.size() > (polygon ? 2u : 1u)) merge(context.selectByPoints(vertices, mode));
  }

  // Gives whether one more cycle must follow whatever the options say.
  bool runKeyword(SelectionKeyword keyword) {
    switch (keyword) {
      case SelectionKeyword::kWindow: selectWindow(OdDbSelectionMode::kWindow); break;
      case SelectionKeyword::kCrossing: selectWindow(OdDbSelectionMode::kCrossing); break;
      case SelectionKeyword::kBox:
        // Asks for the first corner only; boxSelection asks for the opposite one, just as it does
        // after a pick that misses.
        merge(context.boxSelection(askCorner(u"strCmdSelects_GetFirstCorner", kCornerOptions)));
        break;
      case SelectionKeyword::kLast: merge(context.selectLast()); break;
      case SelectionKeyword::kAll: merge(context.selectAll()); break;
      case SelectionKeyword::kFence: selectByVertices(false, OdDbSelectionMode::kFence); break;
      case SelectionKeyword::kWindowPolygon: selectByVertices(true, OdDbSelectionMode::kWindowPolygon); break;
      case SelectionKeyword::kCrossingPolygon: selectByVertices(true, OdDbSelectionMode::kCrossingPolygon); break;
      case SelectionKeyword::kGroup:
      case SelectionKeyword::kUndo: context.putString(cadhost::localized(u"strCmdSelects_NotYetImplemented")); break;
      // Add and Remove select nothing themselves; they change how the following finds are merged.
      case SelectionKeyword::kAdd: options &= ~OdEd::kSelectRemove; break;
      case SelectionKeyword::kRemove: options |= OdEd::kSelectRemove; break;
      case SelectionKeyword::kMultiple: options &= ~OdEd::kSelectSingle; break;
      case SelectionKeyword::kPrevious: merge(context.previousSelection()); break;
      case SelectionKeyword::kAuto: options &= ~(OdEd::kSelectSingle | OdEd::kSelectRemove); break;
      // Without the true, select would see the flag just set and stop before the user could pick
      // anything.
      case SelectionKeyword::kSingle: options |= OdEd::kSelectSingle; return true;
    }
    return false;
  }

  // A pick that finds nothing new starts a box at the picked point.
  void pick(const OdString& prompt, const OdString& keywords, OdArray<OdGePoint3d>* pickedPoints) {
    bool subentities = options & (OdEd::kSelectSubentitiesWithControl | OdEd::kSelectSubentities);
    OdGePoint3d point;
    if (options & OdEd::kSelectAtLastPoint) {
      point = context.getLastPoint();
      // The last point serves for one pick only; without clearing the flag, each further cycle
      // would pick there again and not ask the user.
      options &= ~OdEd::kSelectAtLastPoint;
    } else {
      point = context.getPoint(prompt, kPickOptions, nullptr, keywords, nullptr);
    }
    // Recorded before the selection runs, so the caller also gets points that hit nothing. Corners
    // and vertices are not recorded.
    if (pickedPoints) pickedPoints->append(point);
    if (!controlHeld() && !(options & OdEd::kSelectSubentities)) subentities = false;

    const OdGePoint3d picked[] = {point};
    // The box is skipped when the pick changed the set or when the caller wants no box.
    if (merge(context.selectByPoints(picked, OdDbSelectionMode::kPoint)) || (options & OdEd::kSelectWithoutBox)) return;
    if (subentities && (options & OdEd::kSelectSubentities) &&
        merge(context.selectByPoints(picked, OdDbSelectionMode::kPoint))) {
      return;
    }
    merge(context.boxSelection(point));
  }
};

OdDbSelectionSetPtr ExDbCommandContext::boxSelection(const OdGePoint3d& firstCorner) {
  OdGePoint3d corners[] = {firstCorner, firstCorner};
  {
    // Lives only while the opposite corner is asked for: it ends before the selection runs, and
    // also when getPoint throws.
    const KyEnhRectFrameScope selectionFrame(*this);
    // getPoint anchors a preview at lastPoint_, not at `firstCorner`, so callers should pass the
    // point the context was given last, as runKeyword and pick do.
    corners[1] = getPoint(cadhost::localized(u"strCmdSelects_GetOppositeCorner"), kOppositeCornerOptions);
  }
  return selectByPoints(corners, OdDbSelectionMode::kBox);
}

OdDbSelectionSetPtr ExDbCommandContext::select(const OdString& prompt, OdEd::Options options,
                                               const OdDbSelectionSet* defaultSet, const OdString& keywords,
                                               OdDbSelectionFilter* filter, OdArray<OdGePoint3d>* pickedPoints) {
  SelectionRun run{*this, options, filter, newSelectionSet()};
  // The preselected and default sets must be merged as additions even when the caller starts in
  // remove mode.
  const OdEd::Options adding = options & ~OdEd::kSelectRemove;

  // The preselection is taken and cleared in any case, even if a default set or
  // kSelectIgnorePickfirst keeps it from being used. When used, it answers the request without a
  // prompt and is not recorded as the previous selection.
  const OdDbSelectionSetPtr preselected = pickfirst();
  setPickfirst(nullptr);
  if (preselected && preselected->numEntities() > 0 && !defaultSet && !(options & OdEd::kSelectIgnorePickfirst)) {
    merge(*run.result, adding, *preselected, filter, this);
    return run.result;
  }

  const OdString shown = prompt.isEmpty() ? cadhost::localized(u"strCmdSelects_SelectElements") : prompt;
  // The caller's keywords replace the built-in ones, and choosing one ends the selection with the
  // exception. Built-in keywords are handled in the loop below.
  const bool callerKeywords = !keywords.isEmpty();
  const OdString offered = callerKeywords ? keywords : OdString(kSelectionKeywords);
  if (defaultSet) merge(*run.result, adding, *defaultSet, filter, this);

  // Picked entities that the caller never gets must not stay highlighted.
  const auto unhighlightPicked = [&] {
    for (const OdDbSelectionSet::Entry& entry : *run.result) {
      // Members of the default set are left out, so their highlight stays as it was.
      if (!defaultSet || !defaultSet->isMember(entry.id)) highlight(entry, false);
    }
  };
  try {
    for (;;) {
      bool anotherCycle = false;
      try {
        std::optional<SelectionKeyword> keyword;
        try {
          run.pick(shown, offered, pickedPoints);
        } catch (const OdEdKeyword& chosen) {
          if (callerKeywords) throw;
          keyword = static_cast<SelectionKeyword>(chosen.keywordIndex());
        }
        // Text typed at a corner or a vertex is taken as at the pick.
        if (keyword) anotherCycle = run.runKeyword(*keyword);
      } catch (const OdEdEmptyInput&) {
        // Enter ends the selection once something is in the set, even with kThrowEmptyInput; that
        // flag matters only for an empty set that is not allowed. With no flag set, an empty set
        // leads to another request.
        if (run.result->numEntities() > 0 || (run.options & OdEd::kSelectAllowEmpty)) break;
        if (run.options & OdEd::kThrowEmptyInput) throw;
        if (run.options & OdEd::kSelectSingle) break;
        continue;
      } catch (const OdEdOtherInput&) {
        if (run.options & OdEd::kThrowOtherInput) throw;
        if (run.options & OdEd::kSelectSingle) break;
        continue;
      }
      // In single mode one cycle is enough, even if it found nothing.
      if (!anotherCycle && (run.options & OdEd::kSelectSingle)) break;
    }
  } catch (const OdEdKeyword&) {
    unhighlightPicked();
    throw;
  } catch (const OdEdEmptyInput&) {
    unhighlightPicked();
    throw;
  } catch (const OdEdOtherInput&) {
    unhighlightPicked();
    throw;
  } catch (const OdEdCancel&) {
    // On cancel the highlight goes from the whole set, default members included.
    highlight(*run.result, false);
    throw;
  }

  // Sets at or above the limit are left alone: with a limit of 100, 99 entities are unhighlighted
  // and 100 are not. A negative limit would become a huge unsigned number, putting ordinary sets
  // below it.
  if (!(run.options & OdEd::kSelectKeepHighlight) &&
      run.result->numEntities() < static_cast<std::size_t>(highlightLimit(database()))) {
    highlight(*run.result, false);
  }
  // Only a selection that ends normally gets here; one left by an exception does not replace the
  // previous selection.
  setPreviousSelection(run.result);
  return run.result;
}
