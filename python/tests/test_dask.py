# SPDX-License-Identifier: MIT
"""quorbel where the data outgrows one process: a Dask bag and DataFrame mapped by worker processes of
a local cluster on the loopback, against the same calls in this process."""
import importlib.util
import unittest

import quorbel


@unittest.skipUnless(importlib.util.find_spec("distributed"), "Dask's distributed (python3-distributed) is not installed")
class OnALocalCluster(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        import distributed
        cls.cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                               host="127.0.0.1", dashboard_address=None)
        cls.client = distributed.Client(cls.cluster)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def test_the_workers_are_other_processes(self):
        import os
        pids = set(self.client.run(os.getpid).values())
        self.assertEqual(len(pids), 2)
        self.assertNotIn(os.getpid(), pids)

    def test_a_bag_of_values_written_and_read_back(self):
        import dask.bag
        values = range(1, 4000)
        numerals = dask.bag.from_sequence(values, npartitions=8).map(quorbel.to_roman, lower=True)
        self.assertEqual(numerals.compute(), [quorbel.to_roman(n, lower=True) for n in values])
        self.assertEqual(numerals.map(quorbel.from_roman).sum().compute(), sum(values))

    def test_a_dataframe_column_mapped(self):
        import dask.dataframe
        import pandas
        frame = pandas.DataFrame({"value": range(1, 4000)})
        frame["numeral"] = frame["value"].map(quorbel.to_roman)
        distributed_frame = dask.dataframe.from_pandas(frame[["value"]], npartitions=4)
        distributed_frame["numeral"] = distributed_frame["value"].map(quorbel.to_roman, meta=("numeral", "object"))
        distributed_frame["back"] = distributed_frame["numeral"].map(quorbel.from_roman, meta=("back", "int64"))
        result = distributed_frame.compute()
        self.assertEqual(list(result["numeral"]), list(frame["numeral"]))
        self.assertEqual(list(result["back"]), list(frame["value"]))


if __name__ == "__main__":
    unittest.main()
