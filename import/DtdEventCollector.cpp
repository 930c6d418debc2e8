#include "DtdEventCollector.h"

#include "OpenSPText.h"

#include <OpenSP/Entity.h>
#include <OpenSP/Markup.h>
#include <OpenSP/Message.h>
#include <OpenSP/Text.h>

#include <cctype>

using namespace OpenSP;

namespace {

// "DTD did not contain element declaration for document type name": the import names a
// document type of its own to reach the DTD, so this says nothing about the DTD.
const unsigned long kNoDoctypeElementMessage = 323;

std::string Lower(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
	return text;
}

std::string EntityName(const Location& location)
{
	const Origin* origin = location.origin().pointer();
	const StringC* name = origin != nullptr ? origin->entityName() : nullptr;
	return name != nullptr ? OpenSPText::ToUtf8(*name) : std::string();
}

} // namespace

DtdEventCollector::DtdEventCollector()
	: fMessageText(new StrOutputCharStream), fReporter(fMessageText)
{
}

DtdEventCollector::~DtdEventCollector() = default;

bool DtdEventCollector::IsColorEntity(const std::string& name)
{
	std::string lower = Lower(name);
	const std::string suffix = ".datatype";
	if (lower.size() > suffix.size()
		&& lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
		lower.resize(lower.size() - suffix.size());
	if (lower.compare(0, 3, "svg") == 0)
		lower.erase(0, 3);
	return lower == "color";
}

void DtdEventCollector::message(MessageEvent* event)
{
	const Message& message = event->message();
	if (message.isError() && message.type->number() != kNoDoctypeElementMessage) {
		fReporter.dispatchMessage(message);
		StringC text;
		fMessageText->extractString(text);
		std::string line = OpenSPText::ToUtf8(text);
		while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
			line.pop_back();
		fErrors.push_back(line + EntityNamed(line));
	}
	delete event;
}

void DtdEventCollector::entityDecl(EntityDeclEvent* event)
{
	const ExternalEntity* external = event->entity().asExternalEntity();
	if (external != nullptr) {
		const StringC* system = external->externalId().systemIdString();
		const StringC* publicId = external->externalId().publicIdString();
		bool parameter = event->entity().declType() == EntityDecl::parameterEntity;
		std::string name = (parameter ? "%" : "&") + OpenSPText::ToUtf8(event->entity().name())
			+ ";";
		if (publicId != nullptr)
			name += " (public identifier \"" + OpenSPText::ToUtf8(*publicId) + "\")";
		if (system != nullptr)
			fEntityOfSystemId.emplace(OpenSPText::ToUtf8(*system), name);
	}
	delete event;
}

// A file that cannot be opened is named by OpenSP as the DTD wrote its system identifier:
// the entity declared with it is named too, so the error says what could not be resolved.
std::string DtdEventCollector::EntityNamed(const std::string& line) const
{
	const std::string opening = "cannot open \"";
	size_t start = line.find(opening);
	if (start == std::string::npos)
		return std::string();
	start += opening.size();
	size_t end = line.find('"', start);
	if (end == std::string::npos)
		return std::string();
	// OpenSP names the file as resolved against the referring entity's folder.
	std::string file = line.substr(start, end - start);
	for (const auto& [system, entity] : fEntityOfSystemId) {
		bool same = file == system
			|| (file.size() > system.size()
				&& file.compare(file.size() - system.size(), system.size(), system) == 0
				&& file[file.size() - system.size() - 1] == '/');
		if (same)
			return "; the entity " + entity + " is resolved neither by the catalogs nor as a file";
	}
	return std::string();
}

void DtdEventCollector::sgmlDecl(SgmlDeclEvent* event)
{
	fFoldsNames = event->prologSyntax().namecaseGeneral();
	delete event;
}

void DtdEventCollector::elementDecl(ElementDeclEvent* event)
{
	for (size_t i = 0; i < event->elements().size(); i++) {
		const ElementType* element = event->elements()[i];
		if (fSeen.insert(element).second)
			fElements.push_back(element);
	}
	delete event;
}

// An attribute is a colour when the colour entity stands as its declared value, either in the
// ATTLIST itself or in the text of a parameter entity the ATTLIST uses (such as a group of
// body colours): entities in a parameter literal are replaced when it is declared, so the
// literal's own record of its references is read for that.
void DtdEventCollector::attlistDecl(AttlistDeclEvent* event)
{
	std::set<std::string> colors;
	std::vector<const Entity*> open;
	std::string lastName;
	for (MarkupIter it(event->markup()); it.valid(); it.advance()) {
		switch (it.type()) {
			case Markup::name: {
				lastName = Lower(OpenSPText::ToUtf8(it.charsPointer(), it.charsLength()));
				for (const Entity* entity : open) {
					if (ColorNamesIn(entity).count(lastName) != 0)
						colors.insert(lastName);
				}
				break;
			}
			case Markup::entityStart: {
				const Entity* entity = it.entityOrigin()->entity();
				if (entity != nullptr && IsColorEntity(OpenSPText::ToUtf8(entity->name()))
					&& !lastName.empty())
					colors.insert(lastName);
				open.push_back(entity);
				break;
			}
			case Markup::entityEnd:
				if (!open.empty())
					open.pop_back();
				break;
			default:
				break;
		}
	}
	for (size_t i = 0; i < event->elements().size(); i++)
		fColors[event->elements()[i]].insert(colors.begin(), colors.end());
	delete event;
}

const std::set<std::string>& DtdEventCollector::ColorNamesIn(const Entity* entity)
{
	static const std::set<std::string> kNone;
	if (entity == nullptr)
		return kNone;
	std::string key = OpenSPText::ToUtf8(entity->name());
	auto found = fEntityColors.find(key);
	if (found != fEntityColors.end())
		return found->second;

	std::set<std::string>& names = fEntityColors[key];
	const InternalEntity* internal = entity->asInternalEntity();
	if (internal == nullptr)
		return names;
	// The last word before a reference to the colour entity is the attribute's name;
	// comments (between pairs of "--") are skipped.
	std::string lastWord;
	bool inComment = false;
	TextIter it(internal->text());
	TextItem::Type type;
	const Char* chars = nullptr;
	size_t length = 0;
	const Location* location = nullptr;
	while (it.next(type, chars, length, location)) {
		if (type == TextItem::entityStart) {
			if (!inComment && !lastWord.empty() && IsColorEntity(EntityName(*location))) {
				names.insert(Lower(lastWord));
			} else if (const Origin* origin = location->origin().pointer()) {
				// A group of attributes within this one was read from its own literal.
				const std::set<std::string>& nested = ColorNamesIn(origin->entity());
				names.insert(nested.begin(), nested.end());
			}
			continue;
		}
		if (type != TextItem::data && type != TextItem::cdata)
			continue;
		std::string text = OpenSPText::ToUtf8(chars, length);
		size_t i = 0;
		while (i < text.size()) {
			while (i < text.size() && isspace(static_cast<unsigned char>(text[i])))
				i++;
			size_t start = i;
			while (i < text.size() && !isspace(static_cast<unsigned char>(text[i])))
				i++;
			std::string word = text.substr(start, i - start);
			if (word.empty())
				continue;
			if (word.compare(0, 2, "--") == 0) {
				bool closes = word.size() >= 4 && word.compare(word.size() - 2, 2, "--") == 0;
				if (!closes)
					inComment = !inComment;
				continue;
			}
			if (!inComment)
				lastWord = word;
		}
	}
	return names;
}

void DtdEventCollector::endProlog(EndPrologEvent* event)
{
	fDtd = event->dtdPointer();
	// The DTD is all that is wanted: the instance is never read.
	fCancel = 1;
	delete event;
}

bool DtdEventCollector::IsColor(const ElementType* element, const std::string& attribute) const
{
	auto found = fColors.find(element);
	return found != fColors.end() && found->second.count(attribute) != 0;
}
