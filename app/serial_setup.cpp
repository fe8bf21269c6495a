#include "app/serial_setup.h"

#include "machine/hardware/virtual_modem.h"
#include "machine/host/serial_host.h"

namespace {

// The address a driver finds port N at: the BIOS table's entry, COM3 and COM4 at their usual places
// when the table has none.
uint16_t PortBase(machine::Pc& pc, int port) {
  const uint16_t base = pc.memory().Bda16(static_cast<uint16_t>(machine::bda::kSerialBases + 2 * (port - 1)));
  if (base != 0) return base;
  return port == 3 ? 0x3E8 : port == 4 ? 0x2E8 : 0;
}

std::unique_ptr<machine::SerialLine> LineFor(const std::string& spec, std::string& error) {
  if (spec == "modem") return std::make_unique<machine::VirtualModem>();
  return machine::HostSerialLine::Open(spec, error);
}

}  // namespace

std::string AttachSerialPorts(machine::Pc& pc, const std::map<int, std::string>& specs, SerialPorts& ports) {
  for (const auto& [port, spec] : specs) {
    std::string error;
    std::unique_ptr<machine::SerialLine> line = LineFor(spec, error);
    const std::string name = "COM" + std::to_string(port);
    if (!line) return "--com " + std::to_string(port) + "=" + spec + ": " + error;
    const uint16_t base = PortBase(pc, port);
    if (base == 0) return "--com " + std::to_string(port) + ": " + name + " has no address in the BIOS table";
    // IRQ 4 for the ports at 3F8h and 3E8h, IRQ 3 for those at 2F8h and 2E8h.
    const int irq = (base & 0x100) != 0 ? 4 : 3;
    ports.uarts.push_back(std::make_unique<machine::Uart>(pc, name, base, irq, *line));
    ports.lines.push_back(std::move(line));
    pc.trace().Log("serial", name + " " + spec);
  }
  return {};
}
