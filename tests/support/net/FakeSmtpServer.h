#pragma once

#include "peers/common/SmtpSink.h"

namespace velta::testing {

// The SMTP sink on 127.0.0.1 and a free port, started at once. Modes (set
// with SetMode): accept, 535 at AUTH, 550 at RCPT, dropped connection.
class FakeSmtpServer : public peers::SmtpSink {
public:
    explicit FakeSmtpServer(peers::SmtpOptions options = {}) : SmtpSink(std::move(options)) {
        Start();
    }
};

}  // namespace velta::testing
