#include "state/series.h"

namespace state {

Series::Series() {
  Count = 1;
  ExperimentName = " ";
  IndicatorName = " ";
  Unit = " ";
  FileName = "VIMO.DAT";
}

void ClearSeries(Series& series) {
  series.Values.fill(Real6{});
  series.Count = 0;
  series.EditBuffer = "";
  series.Typing = false;
  series.PastedLast = 0;
  series.CurrentPos = series.TopPos = series.CursorRow = series.CursorCol = 1;
}

void ReplaceData(Series& series, const Dataset& data) {
  ClearSeries(series);
  static_cast<Dataset&>(series) = data;
}

}  // namespace state
