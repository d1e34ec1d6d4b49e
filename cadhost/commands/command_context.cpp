// The command context: its data, and the requests for texts, keywords and numbers.

#include <cadhost/commands/command_context.h>
#include <cadhost/commands/messages.h>
#include <drawkit/database/database.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/runtime/dictionary.h>

#include "cadhost/commands/keywords.h"
#include "cadhost/commands/trackers.h"

DRAWKIT_DEFINE_CLASS(ExDbCommandContext);

using cadhost::OdEdTrackerProxy;

namespace {

constexpr char16_t kPickfirstKey[] = u"ExDbCommandContext_pickfirst";
constexpr char16_t kPreviousSelectionKey[] = u"ExDbCommandContext_PreviousSSet";
constexpr char16_t kParameterKey[] = u"ExDbCommandContext_FuncParamObj";
constexpr char16_t kResultKey[] = u"ExDbCommandContext_FuncResultObj";

// The refusal of a value, in the form for a request that offers more than one keyword, or the other.
OdString refusalOf(const char16_t* key, const OdString& keywords) {
  const OdString name(key);
  return cadhost::localized(keywords.find(u' ') != keywords.npos ? OdString(name + u"Opt") : name);
}

OdDbSelectionSetPtr selectionUnder(const ExDbCommandContext& context, const char16_t* key) {
  const OdRxObjectPtr stored = context.arbitraryData(key);
  if (!stored) return nullptr;
  auto* selection = dynamic_cast<OdDbSelectionSet*>(stored.get());
  if (!selection) throw OdError(OdResult::kNotThatKindOfClass);
  return selection;
}

// Reads typed text with `convert`, and asks again, with the refusal, until it reads; or throws the text back.
template <class Value, class Convert>
Value askUntilConverted(ExDbCommandContext& context, const OdString& prompt, OdEd::Options options,
                        const Value& defaultValue, const OdString& keywords, const char16_t* refusal,
                        OdEdStringTracker* tracker, Convert convert) {
  for (;;) {
    const OdString text = context.getString(prompt, options, {}, keywords, tracker);
    if (text.isEmpty()) return defaultValue;
    try {
      return convert(text);
    } catch (const OdError& error) {
      if (error.code() != OdResult::kInvalidInput) throw;
      if (options & OdEd::kThrowOtherInput) throw OdEdOtherInput(text);
      context.putError(refusalOf(refusal, keywords));
    }
  }
}

// The default's text in a prompt such as "Put it [Left/Right] <Right>:" is that of the prompt's own list.
OdString defaultItemOf(const OdString& prompt, int index) {
  const std::size_t open = prompt.find(u'[');
  const std::size_t close = prompt.find(u']', open);
  if (open == prompt.npos || close == prompt.npos) return {};
  std::size_t first = open + 1;
  for (int item = 0; item < index; ++item) {
    const std::size_t slash = prompt.find(u'/', first);
    if (slash == prompt.npos || slash > close) return {};
    first = slash + 1;
  }
  const std::size_t end = std::min(prompt.find(u'/', first), close);
  return prompt.mid(first, end - first);
}

}  // namespace

// The data

void ExDbCommandContext::setArbitraryData(const OdString& key, OdRxObject* data) {
  if (data) {
    data_[key] = data;
  } else {
    data_.erase(key);
  }
}

OdRxObjectPtr ExDbCommandContext::arbitraryData(const OdString& key) const {
  const auto found = data_.find(key);
  return found == data_.end() ? nullptr : found->second;
}

void ExDbCommandContext::reset(OdEdBaseIO* io, OdRxObject* database) {
  io_ = io;
  database_ = database;
}

OdEdCommandContextPtr ExDbCommandContext::cloneObject(OdEdBaseIO* io, OdRxObject* database) {
  auto clone = drawkit::create<ExDbCommandContext>(io ? io : io_.get(), database ? database : database_);
  clone->parent_ = this;
  return OdEdCommandContextPtr(static_cast<OdDbCommandContext*>(clone.get()));
}

void ExDbCommandContext::setParamObject(OdRxObject* parameter) { setArbitraryData(kParameterKey, parameter); }
OdRxObjectPtr ExDbCommandContext::paramObject() { return arbitraryData(kParameterKey); }
void ExDbCommandContext::setResult(OdRxObject* result) { setArbitraryData(kResultKey, result); }
OdRxObjectPtr ExDbCommandContext::result() { return arbitraryData(kResultKey); }

void ExDbCommandContext::setPickfirst(OdDbSelectionSet* set) { setArbitraryData(kPickfirstKey, set); }
OdDbSelectionSetPtr ExDbCommandContext::pickfirst() { return selectionUnder(*this, kPickfirstKey); }
void ExDbCommandContext::setPreviousSelection(OdDbSelectionSet* set) { setArbitraryData(kPreviousSelectionKey, set); }
OdDbSelectionSetPtr ExDbCommandContext::previousSelection() { return selectionUnder(*this, kPreviousSelectionKey); }

KyEnhRectFrameScope::KyEnhRectFrameScope(OdEdCommandContext& context) : context_(context) {
  context_.setArbitraryData(ExDbCommandContext::kEnhRectFrameKey, drawkit::create<OdRxVariant>(true).get());
}

KyEnhRectFrameScope::~KyEnhRectFrameScope() {
  context_.setArbitraryData(ExDbCommandContext::kEnhRectFrameKey, nullptr);
}

// Texts and numbers

bool ExDbCommandContext::interactive() {
  if (!io_) throw OdError(OdResult::kNotInitialized);
  return io_->interactive();
}

OdString ExDbCommandContext::getString(const OdString& prompt, OdEd::Options options, const OdString& defaultValue,
                                       const OdString& keywords, OdEdStringTracker* tracker) {
  OdString answer = io_->getString(prompt, options, tracker);
  if (answer.isEmpty()) {
    if (options & OdEd::kThrowEmptyInput) throw OdEdEmptyInput();
    if (!defaultValue.isEmpty()) {
      answer = defaultValue;
    } else if (!(options & OdEd::kTextRequired)) {
      return answer;
    }
    while (answer.isEmpty()) {
      putError(cadhost::localized(u"strCmdGetString_RequiredNoEmptyString"));
      answer = io_->getString(prompt, options, tracker);
    }
  }
  if (!keywords.isEmpty()) cadhost::KeywordList(keywords).throwIfKeyword(answer);
  return answer;
}

int ExDbCommandContext::getKeyword(const OdString& prompt, const OdString& keywords, int defaultIndex,
                                   OdEd::Options options, OdEdIntegerTracker* tracker) {
  const cadhost::KeywordList list(keywords);
  const bool hasDefault = defaultIndex >= 0 && static_cast<std::size_t>(defaultIndex) < list.size();

  OdString shown = prompt;
  if (shown.isEmpty()) {
    shown = u"Enter one of keywords [";
    for (std::size_t index = 0; index < list.size(); ++index) shown += list[index].globalName + u'/';
    shown += u']';
  }
  if (hasDefault && prompt.find(u'<') == prompt.npos) {
    if (const OdString item = defaultItemOf(prompt, defaultIndex); !item.isEmpty()) shown += u"<" + item + u">";
  }
  shown += u':';
  options = hasDefault ? options & ~OdEd::kTextRequired : options | OdEd::kTextRequired;

  OdEdTrackerProxy proxy(tracker);
  const OdString defaultText = hasDefault ? list[defaultIndex].globalName : OdString();
  for (;;) {
    OdString answer;
    try {
      answer = getString(shown, options, defaultText, keywords, tracker ? &proxy : nullptr);
    } catch (const OdEdKeyword& keyword) {
      return keyword.keywordIndex();
    }
    if (answer.isEmpty() && hasDefault) return defaultIndex;
    if (const auto index = list.match(answer)) return static_cast<int>(*index);
    putString({});
    putError(cadhost::localized(u"strCmdGetKeywords_RequiredValidOpt"));
    if (!interactive()) throw OdError(OdResult::kInvalidInput);
  }
}

int ExDbCommandContext::getInt(const OdString& prompt, OdEd::Options options, int defaultValue,
                               const OdString& keywords, OdEdIntegerTracker*) {
  const OdString shown = prompt.isEmpty() ? OdString(u"Enter an integer value:") : prompt;
  return askUntilConverted(*this, shown, options, defaultValue, keywords, u"strCmdGetInt_RequiredValidInt", nullptr,
                           [](const OdString& text) { return OdUnitsFormatterTool::toInt(text); });
}

double ExDbCommandContext::getReal(const OdString& prompt, OdEd::Options options, double defaultValue,
                                   const OdString& keywords, OdEdRealTracker* tracker) {
  const OdString shown = prompt.isEmpty() ? OdString(u"Enter a real value:") : prompt;
  OdEdTrackerProxy proxy(tracker);
  const OdDbUnitsFormatter units = formatter();
  return askUntilConverted(*this, shown, options, defaultValue, keywords, u"strCmdGetReal_RequiredValidReal",
                           tracker ? &proxy : nullptr,
                           [&](const OdString& text) { return units.unformatLinear(text); });
}

OdCmColor ExDbCommandContext::getColor(const OdString& prompt, OdEd::Options options, const OdCmColor* defaultValue,
                                       const OdString& keywords) {
  const OdString shown = prompt.isEmpty() ? OdString(u"Specify a color:") : prompt;
  const OdDbUnitsFormatter units = formatter();
  const OdString defaultText = defaultValue ? units.formatColor(*defaultValue) : OdString();
  for (;;) {
    const OdString text = getString(shown, options, defaultText, keywords, nullptr);
    try {
      return units.unformatColor(text);
    } catch (const OdError& error) {
      if (error.code() != OdResult::kInvalidInput) throw;
      if (options & OdEd::kThrowOtherInput) throw OdEdOtherInput(text);
      putError(refusalOf(u"strCmdGetColor_RequiredValidColor", keywords));
    }
  }
}

OdString ExDbCommandContext::getFilePath(const OdString& prompt, OdEd::Options options, const OdString& caption,
                                         const OdString& extension, const OdString& fileName, const OdString& filter,
                                         const OdString& keywords, OdEdStringTracker* tracker) {
  auto* drawing = dynamic_cast<OdDbDatabase*>(database_);
  OdDbHostAppServices* services = drawing ? drawing->appServices() : nullptr;
  if (services) {
    if (!services->getFILEDIA()) {
      const OdString typed =
          OdDbUserIO::getFilePath(prompt, options, caption, extension, fileName, filter, keywords, tracker).trimmed();
      if (typed != u"~") return typed;
    }
    const OdString chosen = services->fileDialog(options & 0x3, caption, extension, fileName, filter);
    if (chosen != OdDbHostAppServices::kNoFileDialog) return chosen;
  }
  return OdDbUserIO::getFilePath(prompt, options, caption, extension, fileName, filter, keywords, tracker);
}
