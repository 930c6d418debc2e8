// Receives OpenSP's events while a DTD is parsed: the SGML declaration's case folding, the DTD
// itself at the end of the prolog (where the parse is stopped), and the error messages. The
// parse records no markup: that would cost a third more time than the parse itself.
#ifndef QUORIN_DTD_EVENT_COLLECTOR_H
#define QUORIN_DTD_EVENT_COLLECTOR_H

#include <OpenSP/config.h>
#include <OpenSP/Dtd.h>
#include <OpenSP/Event.h>
#include <OpenSP/MessageReporter.h>
#include <OpenSP/OutputCharStream.h>

#include <csignal>
#include <string>
#include <vector>

class DtdEventCollector : public OpenSP::EventHandler {
public:
	DtdEventCollector();
	~DtdEventCollector() override;

	void message(OpenSP::MessageEvent* event) override;
	void sgmlDecl(OpenSP::SgmlDeclEvent* event) override;
	void endProlog(OpenSP::EndPrologEvent* event) override;

	const volatile sig_atomic_t* CancelFlag() const { return &fCancel; }
	bool FoldsNames() const { return fFoldsNames; }
	// Null when the parse did not reach the end of the prolog.
	const OpenSP::Dtd* Dtd() const { return fDtd.pointer(); }
	// Each error as OpenSP words it (file:line:column:E: text); a file that could not be
	// opened also names the entity declared with it.
	std::vector<std::string> Errors() const;
	bool HasErrors() const { return !fErrors.empty(); }

private:
	std::string EntityNamed(const std::string& line) const;

	volatile sig_atomic_t fCancel { 0 };
	bool fFoldsNames { false };
	OpenSP::ConstPtr<OpenSP::Dtd> fDtd;
	OpenSP::StrOutputCharStream* fMessageText;
	OpenSP::MessageReporter fReporter;
	std::vector<std::string> fErrors;
};

#endif
