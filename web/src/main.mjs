// The page's entry: a view over each part of the page, the controller that
// holds the run's state and wires them, and the service worker for use offline.
import { AsideView } from './aside-view.mjs';
import { Calculator } from './core.mjs';
import { FigureView } from './figure-view.mjs';
import { FilesView } from './files-view.mjs';
import { FlightLog } from './flights.mjs';
import { FlightsView } from './flights-view.mjs';
import { FormView } from './form-view.mjs';
import { ImportView } from './import-view.mjs';
import { registerServiceWorker } from './offline.mjs';
import { PageController } from './page-controller.mjs';
import { PageView } from './page-view.mjs';
import { PrecisionsView } from './precisions-view.mjs';
import { ReportBox } from './report-box.mjs';
import { ResultView } from './result-view.mjs';
import { saveFile } from './save-file.mjs';
import { Settings } from './settings.mjs';
import { createTrovel } from './trovel.mjs';
import { UndoBar } from './undo-bar.mjs';

function attachViews(document) {
  const byId = (id) => document.getElementById(id);
  const report = ReportBox.attach({
    block: byId('report-block'),
    pre: byId('report'),
    hint: byId('report-hint'),
    wrap: byId('report-wrap'),
  });
  return {
    page: PageView.attach(document),
    form: FormView.attach(byId('entry')),
    precisions: PrecisionsView.attach(byId('precisions')),
    result: new ResultView(byId('result'), report),
    figure: new FigureView(byId('figure')),
    files: new FilesView(byId('files')),
    flights: new FlightsView(byId('flights')),
    aside: new AsideView(byId('flights-aside')),
    imports: new ImportView(byId('flights')),
    undoBar: UndoBar.attach({
      bar: byId('undo-bar'),
      message: byId('undo-message'),
      button: byId('undo-button'),
      announce: byId('undo-announce'),
    }),
  };
}

const controller = new PageController({
  views: attachViews(document),
  settings: new Settings(localStorage),
  log: FlightLog.open(localStorage),
  saveFile,
  loadCalculator: async () => new Calculator(await createTrovel()),
});
controller.start();
registerServiceWorker(() => controller.offlineReady());
