// The command context's requests for points, distances and angles.

#include <cadhost/commands/command_context.h>
#include <cadhost/commands/messages.h>
#include <drawkit/database/database.h>

#include <cmath>

#include "cadhost/commands/keywords.h"
#include "cadhost/commands/trackers.h"

namespace {

// Typed distances whose magnitude is at or below this count as zero where getPointOrReal must
// refuse zero: 1e-10 is refused, 2e-10 passes.
constexpr double kLeastDistance = 1e-10;

OdString pointRefusal(const OdString& keywords) {
  return cadhost::localized(keywords.isEmpty() ? u"strCmdGetPnt_RequiredValidPnt"
                                               : u"strCmdGetPnt_RequiredValidPntOpt");
}

// The refusal of a typed distance, as the request that refuses it asks.
OdString distanceRefusal(bool hasTracker, const OdString& keywords) {
  // Both stems have a second form ending in "Opt" for requests that offer keywords, so the tracker
  // picks the stem and the keyword list picks the ending.
  OdString key =
      hasTracker ? u"strCmdGetPntOrReal_RequiredNumDistSecondPnt" : u"strCmdGetPntOrReal_RequiredNumDistTwoPnt";
  if (!keywords.isEmpty()) key += u"Opt";
  return cadhost::localized(key);
}

// "x,y[,z]": the parts that are there, read as lengths. Throws OdError(kInvalidInput) for one that does not read.
OdGePoint3d coordinatesOf(const OdString& text, const OdDbUnitsFormatter& units) {
  // A part that is not typed stays 0, so "3,4" gives (3, 4, 0).
  double values[3] = {0.0, 0.0, 0.0};
  std::size_t first = 0;
  for (int part = 0; part < 3; ++part) {
    // The third part looks for no further comma and takes the rest of the text: in "1,2,3,4" the
    // reader gets "3,4" as z and has to judge it.
    const std::size_t comma = part < 2 ? text.find(u',', first) : OdString::npos;
    values[part] = units.unformatLinear(text.mid(first, comma == text.npos ? text.npos : comma - first));
    if (comma == text.npos) break;
    first = comma + 1;
  }
  return {values[0], values[1], values[2]};
}

// Only x and y are compared, and the tolerance widens the rectangle on each side, so a point on
// the border counts as inside.
bool isOutsideLimits(const OdDbDatabase& drawing, const OdGePoint3d& point) {
  if (!drawing.getLIMCHECK()) return false;
  const double tolerance = OdGeContext::gTol.equalPoint();
  const OdGePoint2d low = drawing.getLIMMIN();
  const OdGePoint2d high = drawing.getLIMMAX();
  return point.x < low.x - tolerance || point.y < low.y - tolerance || point.x > high.x + tolerance ||
         point.y > high.y + tolerance;
}

}  // namespace

OdEdPointDefTrackerPtr ExDbCommandContext::createRubberBand(const OdGePoint3d& base, OdGsModel* model) const {
  return drawkit::create<cadhost::RubberBand>(base, model);
}

OdEdPointDefTrackerPtr ExDbCommandContext::createRectFrame(const OdGePoint3d& base, OdGsModel* model) const {
  // The kind of frame is settled when the frame is created. getPoint does that once, before its
  // loop, so the data under this key must be in place before getPoint is called.
  if (arbitraryData(kEnhRectFrameKey)) return drawkit::create<cadhost::EnhRectFrame>(base, model);
  return drawkit::create<cadhost::RectFrame>(base, model);
}

// Loops until a point passes the checks, and leaves by exception for keywords and for text that is
// not coordinates. Picked points, typed coordinates and the default value meet at the limits
// check; just the typed ones are converted from the user coordinate system on the way.
OdGePoint3d ExDbCommandContext::getPoint(const OdString& prompt, OdEd::Options options, const OdGePoint3d* defaultValue,
                                         const OdString& keywords, OdEdPointTracker* tracker) {
  const OdString shown = prompt.isEmpty() ? cadhost::localized(u"strCmdSelects_GetPnt") : prompt;

  OdEdPointTrackerPtr preview;
  // The preview is anchored at the last accepted point, which stays the same through the retries
  // below. The rectangle frame wins when both flags are set.
  if (options & OdEd::kPointRectFrame) {
    preview = createRectFrame(lastPoint_);
  } else if (options & OdEd::kPointRubberBand) {
    preview = createRubberBand(lastPoint_);
  }
  // With a preview and a caller's tracker both present, a combined tracker serves the two; with
  // one of them, that one is used; with neither, the pointer stays null.
  OdEdPointTrackerPtr used = preview ? preview : OdEdPointTrackerPtr(tracker);
  if (preview && tracker) used = drawkit::create<cadhost::ComboTracker>(preview.get(), tracker);

  // Null when the context's database is not a drawing; the conversion from the user coordinate
  // system and the limits check are then skipped.
  auto* drawing = dynamic_cast<OdDbDatabase*>(database_);
  const cadhost::KeywordList list(keywords);
  for (;;) {
    OdGePoint3d point;
    try {
      point = io_->getPoint(shown, options, used.get());
    } catch (const OdEdEmptyInput&) {
      if (options & OdEd::kThrowEmptyInput) throw;
      putError(pointRefusal(keywords));
      continue;
    } catch (const OdEdOtherInput& typed) {
      const OdString& text = typed.string();
      // Empty text counts as empty input. Without a default value the loop simply asks again; a
      // default is taken as it stands, with no conversion, but must still pass the limits check.
      if (text.isEmpty()) {
        if (options & OdEd::kThrowEmptyInput) throw OdEdEmptyInput();
        if (!defaultValue) continue;
        point = *defaultValue;
      } else {
        // Keywords are tried before coordinates, so a keyword wins whatever its text looks like.
        // The exception leaves the function, since handlers of the same try block do not catch it.
        list.throwIfKeyword(text);
        const std::size_t comma = text.find(u',');
        // Text with no comma, or with one in front, is handed back even without kThrowOtherInput.
        // getPointOrReal and getAngle rely on this to read "12.5" as a number.
        if (comma == text.npos || comma == 0) throw;
        try {
          point = coordinatesOf(text, formatter());
        } catch (const OdError& error) {
          if (error.code() != OdResult::kInvalidInput) throw;
          // A new exception is built because a bare throw here would pass on the OdError, not the
          // typed text.
          if (options & OdEd::kThrowOtherInput) throw OdEdOtherInput(text);
          putError(pointRefusal(keywords));
          continue;
        }
        if (drawing) point = formatter().fromUCS(point);
        // Coordinates near the largest double may leave it on the way into the world.
        if (!point.isFinite()) {
          if (options & OdEd::kThrowOtherInput) throw OdEdOtherInput(text);
          putError(pointRefusal(keywords));
          continue;
        }
        if (used) used->setValue(point);
      }
    }
    if (drawing && !(options & OdEd::kPointNoLimitsCheck) && isOutsideLimits(*drawing, point)) {
      putError(cadhost::localized(u"strCmdGetPnt_OutsideLimits"));
      continue;
    }
    // Set for accepted points only. It anchors the next preview and is the base that getDist and
    // getAngle start from.
    lastPoint_ = point;
    return point;
  }
}

// Lets getPoint try the answer first and reads what it hands back as a length: "3,4" returns a
// point, "12.5" returns RealInput{12.5}. Keywords and empty input pass through as exceptions.
std::variant<OdGePoint3d, ExDbCommandContext::RealInput> ExDbCommandContext::getPointOrReal(const OdString& prompt,
                                                                                            OdEd::Options options,
                                                                                            const OdString& keywords,
                                                                                            OdEdPointTracker* tracker) {
  for (;;) {
    try {
      return getPoint(prompt, options | OdEd::kThrowOtherInput, nullptr, keywords, tracker);
    } catch (const OdEdOtherInput& typed) {
      double number = 0.0;
      try {
        number = formatter().unformatLinear(typed.string());
      } catch (const OdError& error) {
        if (error.code() != OdResult::kInvalidInput) throw;
        // Tests the caller's own flag; the one added for getPoint went into the argument and did
        // not change `options`.
        if (options & OdEd::kThrowOtherInput) throw typed;
        io_->putError(distanceRefusal(tracker != nullptr, keywords));
        continue;
      }
      // The zero test goes by magnitude and the sign test comes second: with both flags -5 passes
      // the first and fails the second, while with kDistanceNotNegative alone 0 is accepted. A
      // refused number leads to another request.
      if ((options & OdEd::kDistanceNotZero) && std::abs(number) <= kLeastDistance) {
        io_->putError(cadhost::localized(u"strCmdGetPntOrReal_MustBeNoZeroValue"));
      } else if ((options & OdEd::kDistanceNotNegative) && number < 0.0) {
        io_->putError(cadhost::localized(u"strCmdGetPntOrReal_MustBeNotNegativeValue"));
      } else {
        return RealInput{number};
      }
    }
  }
}

double ExDbCommandContext::getDist(const OdString& prompt, OdEd::Options options, double defaultValue,
                                   const OdString& keywords, OdEdRealTracker* tracker) {
  // Each value that getDist returns goes through here, so the caller's tracker is told the final
  // distance, also when it was typed or is the default.
  const auto answer = [&](double distance) {
    if (tracker) tracker->setValue(distance);
    return distance;
  };
  const OdString shown = prompt.isEmpty() ? OdString(u"Enter a distance:") : prompt;

  // Copied now because getPoint overwrites lastPoint_ with the points it accepts.
  OdGePoint3d first = lastPoint_;
  if (!(options & OdEd::kDistanceFromLastPoint)) {
    try {
      // Empty input is forced out as an exception so that it can stand for the default value. No
      // tracker is passed, since there is no distance to show before the first point.
      const auto start = getPointOrReal(shown, options | OdEd::kThrowEmptyInput, keywords, nullptr);
      if (const auto* typed = std::get_if<RealInput>(&start)) return answer(typed->value);
      first = std::get<OdGePoint3d>(start);
    } catch (const OdEdEmptyInput&) {
      return answer(defaultValue);
    }
  }

  // Turns the moving second point into a distance for the caller's tracker, so it is needed only
  // when there is one.
  OdSmartPtr<cadhost::PointToDistTracker> preview;
  if (tracker) preview = drawkit::create<cadhost::PointToDistTracker>(first, options, tracker, database());
  for (;;) {
    try {
      const auto end =
          getPointOrReal(u"Specify second point:", options | OdEd::kThrowEmptyInput, keywords, preview.get());
      if (const auto* typed = std::get_if<RealInput>(&end)) return answer(typed->value);
      const OdGePoint3d second = std::get<OdGePoint3d>(end);
      // The preview supplies the signed distance; otherwise it is the plain length, 5 from (0, 0,
      // 0) to (3, 4, 0).
      const double distance =
          preview && (options & OdEd::kDistanceSigned) ? preview->distanceTo(second) : first.distanceTo(second);
      // Two points far apart on either side of the origin may be further apart than any double.
      if (std::isfinite(distance)) return answer(distance);
      // Only the second point is asked for again; the first one stays.
      io_->putError(distanceRefusal(preview != nullptr, keywords));
    } catch (const OdEdEmptyInput&) {
      if (options & OdEd::kThrowEmptyInput) throw;
      return answer(defaultValue);
    }
  }
}

double ExDbCommandContext::getAngle(const OdString& prompt, OdEd::Options options, double defaultValue,
                                    const OdString& keywords, OdEdRealTracker* tracker) {
  const auto answer = [&](double angle) {
    if (tracker) tracker->setValue(angle);
    return angle;
  };
  const OdString shown = prompt.isEmpty() ? OdString(u"Specify an angle:") : prompt;
  const OdGePoint3d base = lastPoint_;
  OdDbDatabase* drawing = database();
  // The drawing must not be null here: its base angle is read now and its coordinate system is
  // used for a picked point.
  const double baseAngle = (options & OdEd::kAngleIgnoresBase) ? 0.0 : drawing->getANGBASE();

  OdSmartPtr<cadhost::DbPointToOrientTracker> preview;
  if (tracker) preview = drawkit::create<cadhost::DbPointToOrientTracker>(base, tracker, drawing);
  try {
    // Both flags make getPoint hand back what is not a point, so that the handlers below can take
    // it as the default or as a typed angle.
    const OdGePoint3d point =
        getPoint(shown, options | OdEd::kThrowOtherInput | OdEd::kThrowEmptyInput, nullptr, keywords, preview.get());
    const double angle = cadhost::angleInUcs(*drawing, base, point);
    // Points far apart may be further apart than any double, and then have no direction.
    if (std::isfinite(angle)) return angle;
  } catch (const OdEdEmptyInput&) {
    if (options & OdEd::kThrowEmptyInput) throw;
    return answer(defaultValue);
  } catch (const OdEdOtherInput& typed) {
    try {
      // The base angle is taken off the typed one: a reading of 2.0 with a base of 0.5 gives 1.5.
      return answer(formatter().unformatAngle(typed.string()) - baseAngle);
    } catch (const OdError& error) {
      if (error.code() != OdResult::kInvalidInput) throw;
      if (options & OdEd::kThrowOtherInput) throw typed;
    }
  }
  // Reached by text that does not read as an angle and by a direction that is not finite. Unlike
  // getDist, this request does not ask again: it reports once and answers with the default.
  putError(OdString(cadhost::localized(keywords.find(u' ') != keywords.npos ? u"strCmdGetAngle_RequiredValidAngleOpt"
                                                                            : u"strCmdGetAngle_RequiredValidAngle")));
  return answer(defaultValue);
}
