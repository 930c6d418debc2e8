#ifndef TAPPLICATION_H
#define TAPPLICATION_H

#include <app/Application.h>

class TApplication : public BApplication {
public:
	TApplication();
	~TApplication() override;
};

#endif
