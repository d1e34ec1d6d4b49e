/*
 * Gives each error a code, a text and a UTF-8 copy of that text. An error made from a code alone
 * takes its text from the table through `standardText`, and one made from a text alone gets a
 * general code. Both then go through the constructor that takes code and text, so the copy is made
 * in one place.
 */
#include <drawkit/runtime/error.h>

#include <utility>

namespace {

// Used only for errors thrown without a text of their own. A new code works without a row here,
// but then shows as a bare number.
constexpr std::pair<OdResult, const char16_t*> kStandardTexts[] = {
    {OdResult::kOk, u"No error"},
    {OdResult::kNewerVersion, u"The data was written by a newer version"},
    {OdResult::kNotImplemented, u"Not implemented"},
    {OdResult::kNotApplicable, u"Not applicable"},
    {OdResult::kInvalidInput, u"Invalid input"},
    {OdResult::kOutOfMemory, u"Out of memory"},
    {OdResult::kInvalidExtents, u"Invalid extents"},
    {OdResult::kWrongDatabase, u"Wrong kind of database"},
    {OdResult::kNoDatabase, u"No database"},
    {OdResult::kGripMoveRefused, u"The grip cannot be moved there"},
    {OdResult::kNotInitialized, u"Not initialised"},
    {OdResult::kOutOfRange, u"Number out of range"},
    {OdResult::kAlreadyRegistered, u"The class is already registered"},
    {OdResult::kNothingToRedraw, u"Nothing to redraw"},
    {OdResult::kGripBackToWarm, u"The grip is no longer hot"},
    {OdResult::kGripHandled, u"The grip was handled"},
    {OdResult::kDeviceHasNoViews, u"The device has no views"},
    {OdResult::kDescribedByText, u"Unspecified error"},
    {OdResult::kInvalidIndex, u"Invalid index"},
    {OdResult::kNotThatKindOfClass, u"The object is not of the required class"},
    {OdResult::kNullObjectId, u"Null object id"},
    {OdResult::kWasErased, u"The object was erased"},
    {OdResult::kNotOpenForRead, u"The object is not open for reading"},
    {OdResult::kNotOpenForWrite, u"The object is not open for writing"},
    {OdResult::kAlreadyInDatabase, u"The object is already in a database"},
    {OdResult::kKeyNotFound, u"Key not found"},
    {OdResult::kDuplicateKey, u"Duplicate key"},
    {OdResult::kNoTransaction, u"No active transaction"},
    {OdResult::kDegenerateGeometry, u"Degenerate geometry"},
    {OdResult::kCannotOpenFile, u"The file cannot be opened"},
    {OdResult::kCannotWriteFile, u"The file cannot be written"},
    {OdResult::kEndOfFile, u"Unexpected end of file"},
    {OdResult::kDamagedFile, u"The file is damaged"},
    {OdResult::kUnsupportedFormat, u"Unsupported file format"},
    {OdResult::kCancelled, u"Cancelled"},
    {OdResult::kKeywordGiven, u"Unexpected keyword"},
};

// A code with no row still gets a text: if its value is 9999, the result is "Error 9999".
OdString standardText(OdResult code) {
  for (const auto& [known, text] : kStandardTexts) {
    if (known == code) return text;
  }
  return OdString::format(u"Error %d", static_cast<int>(code));
}

}  // namespace

OdError::OdError(OdResult code) : OdError(code, standardText(code)) {}

// The table's text for this code appears only when the code is given without a text.
OdError::OdError(OdString text) : OdError(OdResult::kDescribedByText, std::move(text)) {}

// `what_` is converted from `description_`, as `text` has been moved from by then. Members are
// initialised in the order of their declaration, so `description_` must stay declared before
// `what_`.
OdError::OdError(OdResult code, OdString text)
    : code_(code), description_(std::move(text)), what_(description_.toUtf8()) {}

// The conversion was done at construction because nothing may throw here. The pointer is good only
// as long as this error object lives.
const char* OdError::what() const noexcept { return what_.c_str(); }
