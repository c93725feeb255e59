// The host-exchange object TJGdata: reads the temp file the host writes
// (settings, attributes, indicated points, entities), writes drawing
// commands back, and can re-send or extend a stored drawing.
//
// TJGdata is the front that plug-ins use; each piece beneath it has a
// header of its own:
//   JgRecords.h        the records and the entity kind codes
//   JgHostSettings.h   what the host handed over, apart from the entities
//   JgOutputState.h    the attributes last written, the reader's running state
//   JgDrawing.h        the stored drawing and its entity index
//   JgCommandWriter.h  the command buffer, SaveTempFile, the S_ commands
//   JgResender.h       re-sending the stored drawing (S_EntAll, S_EntAllp)
//   JgAppender.h       the A_ setters and appenders
//   JgReadResult.h     what ReadTempFile found
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JgAppender.h"
#include "exchange/JgCommandWriter.h"
#include "exchange/JgDrawing.h"
#include "exchange/JgHostSettings.h"
#include "exchange/JgOutputState.h"
#include "exchange/JgReadResult.h"
#include "exchange/JgRecords.h"
#include "exchange/JgResender.h"

class TJGdata : public TJgCommandWriter,
                public TJgDrawing,
                public TJgResender,
                public TJgAppender {
 public:
  TJGdata();
  virtual ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // ---- Data --------------------------------------------------------------
  // Every field to its default: settings, output and running state, stored
  // drawing, buffers.
  void DataInit();
  // Empties the lists and arrays; the counts stay as they are, and an
  // entity stored afterwards grows its array and the index again.
  void DataFree();

  // Stores a new entity of kind yn in arr (count n) with the running
  // attributes. Returns the new element.
  using TJgDrawing::NewEnt;
  template <class T>
  T& NewEnt(int32_t yn, int32_t& n, std::vector<T>& arr) {
    TJgEntAttr att;
    SetEntAttr(att);
    return NewEnt(yn, n, arr, att);
  }

  // ---- Reading the host's temp file --------------------------------------
  // Reads fn line by line into this object and says what it found. A file
  // that is missing or unreadable leaves everything as it was; lines read
  // before a read error part-way stay applied. MojiCode tells whether the
  // file was UTF-8.
  TJgReadResult ReadTempFile(const std::u16string& fn);
  // ReadTempFile, taking the file: its name is removed as soon as it is
  // open, before the first line is read, and the lines come from the open
  // file. A program that answers the host in the same file calls this, so
  // that from then on, whatever ends it, the host finds either the complete
  // answer or no file (nothing to draw), never its own input again. Only a
  // plain file is taken; anything else under the name stays.
  TJgReadResult TakeTempFile(const std::u16string& fn);
  // ReadTempFile, for callers that only need the data: always false.
  bool OpenTempFile(const std::u16string& fn);
  // Applies one line of a temp file.
  void ReadTempLine(std::u16string_view line);

 private:
  TJgReadResult ReadTempFileLines(const std::u16string& fn, bool take);
};
