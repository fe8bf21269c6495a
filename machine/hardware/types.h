// Basic PC types: far pointers, register sets and the control-flow signals of the loader.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace machine {

// A real-mode segment:offset address.
struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;
  uint32_t Linear() const { return (uint32_t{segment} << 4) + offset; }
  bool IsNull() const { return segment == 0 && offset == 0; }
  friend bool operator==(const FarPtr&, const FarPtr&) = default;
};

// The register set handed to interrupt handlers.
struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, ds = 0, es = 0;
  bool carry = false;
  bool zero = false;  // the zero flag, for services that answer in it (keyboard function 01h)

  uint8_t ah() const { return ax >> 8; }
  uint8_t al() const { return ax & 0xFF; }
  uint8_t bh() const { return bx >> 8; }
  uint8_t bl() const { return bx & 0xFF; }
  uint8_t ch() const { return cx >> 8; }
  uint8_t cl() const { return cx & 0xFF; }
  uint8_t dh() const { return dx >> 8; }
  uint8_t dl() const { return dx & 0xFF; }
  void set_ah(uint8_t v) { ax = (ax & 0x00FF) | (uint16_t{v} << 8); }
  void set_al(uint8_t v) { ax = (ax & 0xFF00) | v; }
  void set_bh(uint8_t v) { bx = (bx & 0x00FF) | (uint16_t{v} << 8); }
  void set_bl(uint8_t v) { bx = (bx & 0xFF00) | v; }
  void set_ch(uint8_t v) { cx = (cx & 0x00FF) | (uint16_t{v} << 8); }
  void set_cl(uint8_t v) { cx = (cx & 0xFF00) | v; }
  void set_dh(uint8_t v) { dx = (dx & 0x00FF) | (uint16_t{v} << 8); }
  void set_dl(uint8_t v) { dx = (dx & 0xFF00) | v; }
};

// A C++ routine installed in the interrupt vector table.
using InterruptHandler = std::function<void(Regs&)>;

// Thrown to unwind the running program: it ended with `code`. Caught only by the loader.
struct ProgramEnded {
  int code = 0;
};

// Thrown to unwind the running program and start `commandLine` in its place. Caught only by the loader.
struct ProgramReplaced {
  std::string commandLine;
};

// Thrown when a headless run has used up its script and the program keeps waiting. Caught by the host.
struct ScriptExhausted {};

}  // namespace machine
