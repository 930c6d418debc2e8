// Receives OpenSP's events while a DTD is parsed: the element declarations in their order,
// the attributes declared with the DTD's colour entity, the DTD itself at the end of the
// prolog (where the parse is stopped), and the messages.
#ifndef QUORIN_DTD_EVENT_COLLECTOR_H
#define QUORIN_DTD_EVENT_COLLECTOR_H

#include <OpenSP/config.h>
#include <OpenSP/Dtd.h>
#include <OpenSP/ElementType.h>
#include <OpenSP/Event.h>
#include <OpenSP/MessageReporter.h>
#include <OpenSP/OutputCharStream.h>
#include <OpenSP/Syntax.h>

#include <csignal>
#include <map>
#include <set>
#include <string>
#include <vector>

class DtdEventCollector : public OpenSP::EventHandler {
public:
	DtdEventCollector();
	~DtdEventCollector() override;

	void message(OpenSP::MessageEvent* event) override;
	void sgmlDecl(OpenSP::SgmlDeclEvent* event) override;
	void entityDecl(OpenSP::EntityDeclEvent* event) override;
	void elementDecl(OpenSP::ElementDeclEvent* event) override;
	void attlistDecl(OpenSP::AttlistDeclEvent* event) override;
	void endProlog(OpenSP::EndPrologEvent* event) override;

	const volatile sig_atomic_t* CancelFlag() const { return &fCancel; }
	bool FoldsNames() const { return fFoldsNames; }
	const OpenSP::Dtd* Dtd() const { return fDtd.pointer(); }
	const std::vector<const OpenSP::ElementType*>& Elements() const { return fElements; }
	// Lower-case names of the attributes of an element declared with the colour entity.
	bool IsColor(const OpenSP::ElementType* element, const std::string& attribute) const;
	const std::vector<std::string>& Errors() const { return fErrors; }

	// An entity whose value is a colour: Color, Color.datatype, SVGColor.datatype and the like.
	static bool IsColorEntity(const std::string& name);

private:
	const std::set<std::string>& ColorNamesIn(const OpenSP::Entity* entity);
	std::string EntityNamed(const std::string& line) const;

	volatile sig_atomic_t fCancel { 0 };
	bool fFoldsNames { false };
	OpenSP::ConstPtr<OpenSP::Dtd> fDtd;
	std::vector<const OpenSP::ElementType*> fElements;
	std::set<const OpenSP::ElementType*> fSeen;
	std::map<const OpenSP::ElementType*, std::set<std::string>> fColors;
	std::map<std::string, std::set<std::string>> fEntityColors;
	std::map<std::string, std::string> fEntityOfSystemId;
	OpenSP::StrOutputCharStream* fMessageText;
	OpenSP::MessageReporter fReporter;
	std::vector<std::string> fErrors;
};

#endif
