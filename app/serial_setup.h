// The serial ports of a run: for each --com N=SPEC a UART at port N's address with what SPEC names
// behind it. They live as long as the session and detach themselves when it ends.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machine/hardware/serial_line.h"
#include "machine/hardware/uart.h"
#include "machine/pc.h"

struct SerialPorts {
  std::vector<std::unique_ptr<machine::SerialLine>> lines;
  std::vector<std::unique_ptr<machine::Uart>> uarts;
};

// Attaches a UART for each port; on a SPEC that cannot be used, returns what is wrong (nothing attached
// for it).
std::string AttachSerialPorts(machine::Pc& pc, const std::map<int, std::string>& specs, SerialPorts& ports);
