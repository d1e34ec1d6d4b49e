/*
 * Feeds commands from a string that is cut into tokens at white space or double quotes, with a
 * position that moves on at each read. The base class has no point parsing: it throws the string
 * it read as other input.
 */
#include <drawkit/editor/base_io.h>

#include <drawkit/editor/input_errors.h>

#include <algorithm>

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdEdBaseIO);
DRAWKIT_DEFINE_BUILT_IN_CLASS(ExStringIO);

namespace {

constexpr std::u16string_view kSeparators = u" \t\r\n";

}  // namespace

OdGePoint3d OdEdBaseIO::getPoint(const OdString& prompt, OdEd::Options options, OdEdPointTracker*) {
  throw OdEdOtherInput(getString(prompt, options, nullptr));
}

bool ExStringIO::isEof() const { return text_.find_first_not_of(kSeparators, position_) == text_.npos; }

OdString ExStringIO::getString(const OdString&, OdEd::Options, OdEdStringTracker*) {
  if (isEof()) throw OdEdCancel();
  std::size_t first = text_.find_first_not_of(kSeparators, position_);
  const bool quoted = text_[first] == u'"';
  if (quoted) ++first;
  const std::size_t end = std::min(text_.find_first_of(quoted ? u"\"" : kSeparators, first), text_.size());
  // Steps over the closing quote or separator: in `"a b" c` the token runs from 1 to 4 and the
  // position becomes 5. Without a closing quote the token takes the rest.
  position_ = end + 1;
  return text_.mid(first, end - first);
}
