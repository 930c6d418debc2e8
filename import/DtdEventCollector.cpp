#include "import/DtdEventCollector.h"

#include "import/OpenSPText.h"

#include <OpenSP/Entity.h>
#include <OpenSP/Message.h>
#include <OpenSP/Syntax.h>

using namespace OpenSP;

namespace {

// "DTD did not contain element declaration for document type name": the import names a
// document type of its own to reach the DTD, so this says nothing about the DTD.
const unsigned long kNoDoctypeElementMessage = 323;

} // namespace

DtdEventCollector::DtdEventCollector()
	: fMessageText(new StrOutputCharStream), fReporter(fMessageText)
{
}

DtdEventCollector::~DtdEventCollector() = default;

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
		fErrors.push_back(line);
	}
	delete event;
}

void DtdEventCollector::sgmlDecl(SgmlDeclEvent* event)
{
	fFoldsNames = event->prologSyntax().namecaseGeneral();
	delete event;
}

void DtdEventCollector::endProlog(EndPrologEvent* event)
{
	fDtd = event->dtdPointer();
	// The DTD is all that is wanted: the instance is never read.
	fCancel = 1;
	delete event;
}

std::vector<std::string> DtdEventCollector::Errors() const
{
	std::vector<std::string> errors;
	for (const std::string& line : fErrors)
		errors.push_back(line + EntityNamed(line));
	return errors;
}

// OpenSP names a file that cannot be opened as resolved against the referring entity's
// folder; the entity declared with that system identifier is named too, so that the error says
// what could not be resolved.
std::string DtdEventCollector::EntityNamed(const std::string& line) const
{
	const std::string opening = "cannot open \"";
	size_t start = line.find(opening);
	if (start == std::string::npos || fDtd.isNull())
		return std::string();
	start += opening.size();
	size_t end = line.find('"', start);
	if (end == std::string::npos)
		return std::string();
	std::string file = line.substr(start, end - start);
	Dtd::ConstEntityIter entities = fDtd->parameterEntityIter();
	for (ConstPtr<Entity> entity = entities.next(); !entity.isNull(); entity = entities.next()) {
		const ExternalEntity* external = entity->asExternalEntity();
		const StringC* system = external != nullptr ? external->externalId().systemIdString()
													: nullptr;
		if (system == nullptr)
			continue;
		std::string id = OpenSPText::ToUtf8(*system);
		bool same = file == id
			|| (file.size() > id.size()
				&& file.compare(file.size() - id.size(), id.size(), id) == 0
				&& file[file.size() - id.size() - 1] == '/');
		if (!same)
			continue;
		std::string name = "%" + OpenSPText::ToUtf8(entity->name()) + ";";
		if (const StringC* publicId = external->externalId().publicIdString())
			name += " (public identifier \"" + OpenSPText::ToUtf8(*publicId) + "\")";
		return "; the entity " + name + " is resolved neither by the catalogs nor as a file";
	}
	return std::string();
}
